// Builders of small types shared by the declshape tests.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Declshape/Datatype.hpp"
#include "Declshape/Datatype/TyVarBndr.hpp"
#include "platform/Sanitizers.hpp"
#include "platform/TH/Ppr.hpp"
#include "platform/TH/Show.hpp"
#include "testing/SmallStack.hpp"
#include "testing/ThTypes.hpp"

namespace platform::th {
// Failures print binders in constructor syntax (types: testing/ThTypes.hpp).
inline void PrintTo(const TyVarBndr<Unit>& binder, std::ostream* os) { *os << platform::show(binder); }
inline void PrintTo(const TyVarBndr<Specificity>& binder, std::ostream* os) { *os << platform::show(binder); }
}  // namespace platform::th

namespace declshape_test {

namespace D = Declshape::Datatype;
namespace B = Declshape::Datatype::TyVarBndr;
namespace th = platform::th;
using th::Name;
using th::Type;
using platform::Unit;
using platform::unit;

using namespace testing_support::th_types;

inline th::TyVarBndr<th::Specificity> plain(const std::string& name) { return B::plainTVSpecified(n(name)); }
inline th::TyVarBndr<Unit> param(const std::string& name) { return B::plainTVInvis(n(name)); }
inline th::TyVarBndr<th::Specificity> kinded(const std::string& name, Type kind) {
  return B::kindedTVSpecified(n(name), std::move(kind));
}
inline Type forall(std::vector<th::TyVarBndr<th::Specificity>> binders, th::Cxt context, Type body) {
  return th::ForallT{std::move(binders), std::move(context), std::move(body)};
}

// ---------------------------------------------------------------------------------------------
// Types nested deeper than a thread's stack allows for one frame per level

#ifdef PLATFORM_ADDRESS_SANITIZER
inline constexpr int deepNesting = 20'000;  // still far beyond 512 KiB at the sanitizer's frame sizes
#else
inline constexpr int deepNesting = 200'000;
#endif

// `argument -> argument -> … -> result`, with `depth` arrows.
inline Type deepArrows(int depth, const Type& argument, Type result) {
  for (int i = 0; i < depth; ++i) result = arrow(argument, std::move(result));
  return result;
}

// `head argument … argument`, with `depth` arguments.
inline Type deepApplications(int depth, Type head, const Type& argument) {
  for (int i = 0; i < depth; ++i) head = app(std::move(head), argument);
  return head;
}

// `wrap (wrap (… (wrap inner)))`, with `depth` applications of `wrap`.
inline Type deepNest(int depth, const Type& wrap, Type inner) {
  for (int i = 0; i < depth; ++i) inner = app(wrap, std::move(inner));
  return inner;
}

// The walks under test run on a 512 KiB stack, which a frame per level would overflow within a
// few thousand levels; so do the building, comparing and dropping of the deep types around them.
inline void withSmallStack(const std::function<void()>& work) { testing_support::runOnStackOf(std::size_t{512} << 10, work); }

inline std::vector<Name> names(std::initializer_list<const char*> texts) {
  std::vector<Name> result;
  for (const char* text : texts) result.push_back(n(text));
  return result;
}

}  // namespace declshape_test
