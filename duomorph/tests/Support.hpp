// Builders of small types and a failure catcher shared by the duomorph tests.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Data/Duomorph/TH.hpp"
#include "Data/Duomorph/TH/Internal.hpp"
#include "platform/TH/Ppr.hpp"
#include "platform/TH/Show.hpp"

namespace platform::th {
// Failures print types in constructor syntax.
inline void PrintTo(const Type& type, std::ostream* os) { *os << platform::show(type); }
inline void PrintTo(const Name& name, std::ostream* os) { *os << showName(name); }
}  // namespace platform::th

namespace duomorph_test {

namespace TH = Data::Duomorph::TH;
namespace I = Data::Duomorph::TH::Internal;
namespace D = Declshape::Datatype;
namespace th = platform::th;
using th::Name;
using th::Type;

inline Name n(const std::string& text) { return th::mkName(text); }
inline Type var(const std::string& name) { return th::VarT{n(name)}; }
inline Type con(const std::string& name) { return th::ConT{n(name)}; }
inline Type app(Type f, Type x) { return th::AppT{std::move(f), std::move(x)}; }
inline Type app(Type f, Type x, Type y) { return app(app(std::move(f), std::move(x)), std::move(y)); }
inline Type arrow(Type a, Type b) { return app(app(th::ArrowT{}, std::move(a)), std::move(b)); }
inline Type sig(Type t, Type k) { return th::SigT{std::move(t), std::move(k)}; }
inline Type star() { return th::StarT{}; }
inline Type parens(Type t) { return th::ParensT{std::move(t)}; }

inline std::vector<Name> names(std::initializer_list<const char*> texts) {
  std::vector<Name> result;
  for (const char* text : texts) result.push_back(n(text));
  return result;
}

// The message the action fails with, or "<no failure>".
template <class T>
std::string failureOf(const th::Q<T>& action, th::Quasi& on) {
  try {
    action.run(on);
  } catch (const th::Failure& failure) {
    return failure.message();
  }
  return "<no failure>";
}

}  // namespace duomorph_test
