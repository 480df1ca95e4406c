/*
 * Passes as soon as both library headers compile together and link.
 */
#include <gtest/gtest.h>
#include "Davu/Duvar/Combinators.hpp"
#include "Vove/Vuderuz/Ezeze.hpp"
TEST(Smoke, Builds) {}
