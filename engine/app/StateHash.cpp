/*
 * Reduces the scene to one 64-bit number for comparing runs. OfLiveObjects walks the object
 * registry, skips what is not a GameObject, and feeds each name and transform into a running
 * Fnv1a; ToHex prints the result. The hash depends on the order of the walk and of the fields, so
 * changing either changes the results.
 */
#include "engine/app/StateHash.h"

#include <bit>
#include <cstdio>
#include <initializer_list>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

class Fnv1a {
public:
    void Byte(unsigned char byte)
    {
        // FNV-1a mixes the byte in before it multiplies; the other order is FNV-1 and gives
        // different hashes. The product wraps modulo 2^64.
        hash_ ^= byte;
        hash_ *= 0x100000001b3ull;
    }
    void Text(const std::string& text)
    {
        for (const char c : text) {
            Byte(static_cast<unsigned char>(c));
        }
        Byte(0); // so "ab" + "c" differs from "a" + "bc"
    }
    // Little-endian whatever the platform, so the hash is the same everywhere.
    void Floats(std::initializer_list<float> values)
    {
        for (const float value : values) {
            // Bits are hashed rather than values, so 0.0 and -0.0 differ. 1.0f is 0x3f800000 and
            // goes in as 00, 00, 80, 3f.
            const auto bits = std::bit_cast<std::uint32_t>(value);
            for (int shift = 0; shift < 32; shift += 8) {
                Byte(static_cast<unsigned char>(bits >> shift));
            }
        }
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

} // namespace

std::uint64_t StateHash::OfLiveObjects()
{
    Fnv1a hash;
    ObjectRegistry::ForEach([&hash](Object& object) {
        const auto* gameObject = dynamic_cast<const GameObject*>(&object);
        if (gameObject == nullptr) {
            return;
        }
        const Transform& transform = *gameObject->GetTransform();
        const Vector3 position = transform.Position();
        const Quaternion rotation = transform.Rotation();
        const Vector3 scale = transform.LossyScale();
        hash.Text(gameObject->Name());
        hash.Floats({position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, rotation.w, scale.x,
                     scale.y, scale.z});
    });
    return hash.Value();
}

std::string StateHash::ToHex(std::uint64_t hash)
{
    // Room for sixteen digits and the terminating NUL. Zero padding keeps the length fixed: 255
    // gives 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

} // namespace engine
