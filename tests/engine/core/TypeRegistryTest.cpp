/*
 * Registers a small family of data assets at namespace scope, before any test runs, then looks
 * them up by name, by type and by base class. The registry is shared by the whole program, so the
 * tests only read it or try a registration that must fail.
 */
#include "engine/core/TypeRegistry.h"

#include <gtest/gtest.h>

#include "engine/core/DataAsset.h"
#include "engine/core/ProgrammingError.h"

using engine::TypeRegistry;

namespace {

class Weapon : public engine::DataAsset {};
class Sword : public Weapon {};
class Shield : public engine::DataAsset {};
class Axe : public Weapon {};
class BattleAxe : public Axe {};

} // namespace

namespace Armory {
class Bow : public Weapon {};
} // namespace Armory

// The order of these lines is the order that the subclass test expects.
PENMARROW_REGISTER_DATA_ASSET(Weapon);
PENMARROW_REGISTER_DATA_ASSET(Sword);
PENMARROW_REGISTER_DATA_ASSET(Shield);
PENMARROW_REGISTER_DATA_ASSET(Axe);
// The leading :: is not part of the registered name, which is "Armory::Bow".
PENMARROW_REGISTER_DATA_ASSET(::Armory::Bow);
PENMARROW_REGISTER_DATA_ASSET(BattleAxe);

TEST(TypeRegistry, FindsByNameAndByTypeAndCreates)
{
    const TypeRegistry::Entry* bow = TypeRegistry::Find("Armory::Bow");
    ASSERT_NE(nullptr, bow);
    EXPECT_EQ(typeid(Armory::Bow), bow->type);
    EXPECT_EQ(bow, TypeRegistry::Find(typeid(Armory::Bow)));
    EXPECT_NE(nullptr, dynamic_cast<Armory::Bow*>(bow->create().get()));
    // Derived objects count as instances, siblings do not.
    EXPECT_TRUE(TypeRegistry::Find("Axe")->isInstance(BattleAxe()));
    EXPECT_FALSE(TypeRegistry::Find("Axe")->isInstance(Sword()));
    EXPECT_EQ("Armory::Bow", TypeRegistry::NameOf(typeid(Armory::Bow)));
    // A nested type is found only by its qualified name.
    EXPECT_EQ(nullptr, TypeRegistry::Find("Bow"));
    // This type is not registered above, yet NameOf still gives its qualified name.
    EXPECT_EQ("engine::ProgrammingError", TypeRegistry::NameOf(typeid(engine::ProgrammingError)));
}

TEST(TypeRegistry, FindsSubclassesOfABaseInRegistrationOrder)
{
    std::vector<std::string> names;
    for (const TypeRegistry::Entry* entry : TypeRegistry::FindSubclassesOf<Weapon>()) {
        names.push_back(entry->name);
    }
    // Weapon itself and the unrelated Shield are left out. BattleAxe, which derives through Axe,
    // is included.
    EXPECT_EQ((std::vector<std::string>{"Sword", "Axe", "Armory::Bow", "BattleAxe"}), names);
    EXPECT_EQ(1u, TypeRegistry::FindSubclassesOf<Axe>().size());
}

TEST(TypeRegistry, RegisteringANameTwiceIsAProgrammingError)
{
    // The name is already taken, and repeating it with the same type is refused too.
    EXPECT_THROW(TypeRegistry::RegisterDataAsset<Sword>("Sword"), engine::ProgrammingError);
}
