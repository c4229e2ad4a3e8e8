/*
 * Checks a histogram of bin centres with counts: which entries it accepts, and the mean, variance
 * and range it derives from them, both for the centres and for their logarithms. Results come back
 * through reference arguments, and the logarithmic form throws when a centre has no logarithm.
 */
#include "game/hypercasual/Statistics/Histogram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using Vornik::Statistics::Histogram;

TEST(Histogram, CountsOfZeroOrLessAreIgnored)
{
    Histogram histogram;
    histogram.Add(3.0, 0);
    histogram.Add(4.0, -2);
    EXPECT_TRUE(histogram.Entries().empty());
    histogram.Add(5.0, 1);
    ASSERT_EQ(1u, histogram.Entries().size());
    EXPECT_EQ(5.0, histogram.Entries()[0].binCenter);
    EXPECT_EQ(1, histogram.Entries()[0].count);
}

TEST(Histogram, MomentsAreCountWeighted)
{
    Histogram histogram;
    histogram.Add(1.0, 2);
    histogram.Add(2.0, 3);
    histogram.Add(4.0, 5);
    double average = 0.0;
    double variance = 0.0;
    histogram.CalcAverageAndVariance(average, variance);
    // The mean is (1*2 + 2*3 + 4*5) / 10 = 2.8. The mean square is (2 + 12 + 80) / 10 = 9.4, so
    // the variance is 9.4 - 7.84 = 1.56, divided by the full count and not by one less.
    EXPECT_DOUBLE_EQ(2.8, histogram.CalcAverage());
    EXPECT_DOUBLE_EQ(2.8, average);
    EXPECT_DOUBLE_EQ(1.56, variance);
    double min = 0.0;
    double max = 0.0;
    histogram.CalcMinMax(min, max);
    EXPECT_EQ(1.0, min);
    EXPECT_EQ(4.0, max);
}

TEST(Histogram, LogMomentsAreThoseOfTheLogarithms)
{
    Histogram histogram;
    histogram.Add(1.0, 1);
    histogram.Add(std::exp(1.0), 1);
    histogram.Add(std::exp(2.0), 2);
    double average = 0.0;
    double variance = 0.0;
    histogram.CalcLogAverageAndVariance(average, variance);
    // The logarithms are 0, 1, 2 and 2, so the mean is 5 / 4.
    EXPECT_NEAR(1.25, average, 1e-15);
    EXPECT_NEAR((1.5625 + 0.0625 + 2 * 0.5625) / 4, variance, 1e-15);
}

TEST(Histogram, LogMomentsRefuseBinCentresOfZeroOrLess)
{
    for (const double centre : {0.0, -1.0}) {
        Histogram histogram;
        histogram.Add(1.0, 1);
        histogram.Add(centre, 1);
        double average = 0.0;
        double variance = 0.0;
        try {
            histogram.CalcLogAverageAndVariance(average, variance);
            ADD_FAILURE() << "no exception for " << centre;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ("binCenter must be positive.", error.what());
        }
    }
}

TEST(Histogram, EmptyMinMaxStayAtTheExtremes)
{
    double min = 0.0;
    double max = 0.0;
    Histogram().CalcMinMax(min, max);
    // The range comes out inverted, with min above max, so a caller can tell that there were no
    // entries.
    EXPECT_EQ(std::numeric_limits<double>::max(), min);
    EXPECT_EQ(-std::numeric_limits<double>::max(), max);
}
