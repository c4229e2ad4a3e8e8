/*
 * Throws the error and catches it as std::logic_error, which proves both base and text.
 */
#include "engine/core/ProgrammingError.h"

#include <gtest/gtest.h>

TEST(ProgrammingError, CarriesItsMessage)
{
    try {
        throw engine::ProgrammingError("sampling an empty list");
    } catch (const std::logic_error& e) {
        EXPECT_STREQ("sampling an empty list", e.what());
    }
}
