/*
 * Compares a rendered picture with a stored PNG and, when they do not match, leaves pictures on
 * disk for a person to look at. A call first clears the pictures of an earlier failure, then stops
 * at a missing reference or a differing size, and only then compares pixel by pixel. The result
 * counts the pixels beyond the channel tolerance and passes while their share stays within the
 * allowed fraction. Failures are returned as messages that carry the paths, so the calling test
 * decides whether to go on.
 */
#include "engine/render/PictureTest.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace engine::test {

namespace {

const std::filesystem::path kTestsDirectory = PENMARROW_TESTS_DIR;
const std::filesystem::path kFailureDirectory = std::filesystem::path(PENMARROW_BUILD_DIR) / "picture-failures";

// Writing and clearing both take their names from here, so that a picture written by one run is
// found and removed by the next.
std::filesystem::path FailurePath(const std::string& name, const std::string& kind)
{
    return kFailureDirectory / (name + "." + kind + ".png");
}

std::filesystem::path WriteFailure(const Image& image, const std::string& name, const std::string& kind)
{
    // Does nothing when the directory is already there, so it can run before each write.
    std::filesystem::create_directories(kFailureDirectory);
    const std::filesystem::path path = FailurePath(name, kind);
    image.WritePng(path);
    return path;
}

// Run before any comparison, so that pictures found afterwards come from the latest run and a test
// that now passes leaves none.
void RemoveStaleFailures(const std::string& name)
{
    // Passing an error code keeps remove from throwing, so trouble clearing old pictures cannot
    // end the test.
    std::error_code ignored;
    std::filesystem::remove(FailurePath(name, "actual"), ignored);
    std::filesystem::remove(FailurePath(name, "diff"), ignored);
}

// Takes the widest gap of the four channels, alpha included, not their sum: a pixel that is 4 off
// in red and 4 off in green counts as 4.
int ChannelDifference(const Image::Pixel& a, const Image::Pixel& b)
{
    int largest = 0;
    for (std::size_t channel = 0; channel < a.size(); ++channel) {
        largest = std::max(largest, std::abs(int(a[channel]) - int(b[channel])));
    }
    return largest;
}

Image::Pixel Faded(const Image::Pixel& pixel)
{
    // Dividing by 12 takes the average of three channels and a quarter of that, so white gives 765
    // / 12 = 63. Faded pixels stay dark and grey and cannot be mistaken for the red marks.
    const auto grey = static_cast<std::uint8_t>((pixel[0] + pixel[1] + pixel[2]) / 12);
    return {grey, grey, grey, 255};
}

struct Comparison {
    Image difference;
    int differingPixels = 0;
    int largestDifference = 0;
};

// Both pictures must have the same size, as the loops run over the actual one and read the
// reference at the same places. The caller checks that first.
Comparison Compare(const Image& actual, const Image& reference, int maxChannelDifference)
{
    Comparison result{Image(actual.Width(), actual.Height())};
    for (int y = 0; y < actual.Height(); ++y) {
        for (int x = 0; x < actual.Width(); ++x) {
            const int difference = ChannelDifference(actual.At(x, y), reference.At(x, y));
            // Taken before the tolerance is applied, so the message can tell a near miss from a
            // wholly different colour.
            result.largestDifference = std::max(result.largestDifference, difference);
            // A difference equal to the limit still passes.
            if (difference > maxChannelDifference) {
                ++result.differingPixels;
                result.difference.Set(x, y, {255, 0, 0, 255});
            } else {
                result.difference.Set(x, y, Faded(actual.At(x, y)));
            }
        }
    }
    return result;
}

} // namespace

::testing::AssertionResult MatchesReferencePicture(const Image& actual, const std::filesystem::path& folder,
                                                   const std::string& name, PictureTolerance tolerance)
{
    // Comes before the early returns, so a missing reference or a wrong size does not leave an old
    // diff picture beside the new actual one.
    RemoveStaleFailures(name);
    const std::filesystem::path referencePath = kTestsDirectory / folder / (name + ".png");
    if (!std::filesystem::exists(referencePath)) {
        const std::filesystem::path actualPath = WriteFailure(actual, name, "actual");
        return ::testing::AssertionFailure() << "no reference picture " << referencePath << "; look at " << actualPath
                                             << " and, if it is right, copy it there";
    }
    const Image reference = Image::ReadPng(referencePath);
    if (reference.Width() != actual.Width() || reference.Height() != actual.Height()) {
        const std::filesystem::path actualPath = WriteFailure(actual, name, "actual");
        return ::testing::AssertionFailure() << "picture " << name << " is " << actual.Width() << "x"
                                             << actual.Height() << " but its reference is " << reference.Width()
                                             << "x" << reference.Height() << "; actual: " << actualPath;
    }
    const Comparison comparison = Compare(actual, reference, tolerance.maxChannelDifference);
    // Multiplied as doubles, which keeps large sizes from overflowing an int.
    const double pixelCount = double(actual.Width()) * actual.Height();
    // The limit is a fraction, not rounded: at 0.01, a 128 by 96 picture has 122.88 and passes
    // with 122 differing pixels, while an 8 by 8 one has 0.64 and fails with one.
    if (comparison.differingPixels <= tolerance.maxDifferingFraction * pixelCount) {
        return ::testing::AssertionSuccess();
    }
    const std::filesystem::path actualPath = WriteFailure(actual, name, "actual");
    const std::filesystem::path diffPath = WriteFailure(comparison.difference, name, "diff");
    return ::testing::AssertionFailure() << "picture " << name << ": " << comparison.differingPixels << " of "
                                         << pixelCount << " pixels differ by more than "
                                         << tolerance.maxChannelDifference << " (largest " << comparison.largestDifference
                                         << "); actual: " << actualPath << ", difference: " << diffPath;
}

::testing::AssertionResult MatchesReferencePicture(const Image& actual, const std::string& name,
                                                   PictureTolerance tolerance)
{
    return MatchesReferencePicture(actual, "engine/render/references", name, tolerance);
}

} // namespace engine::test
