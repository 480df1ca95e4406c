// Builders of small types shared by the declshape tests.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Declshape/Datatype.hpp"
#include "Declshape/Datatype/TyVarBndr.hpp"
#include "platform/TH/Ppr.hpp"
#include "platform/TH/Show.hpp"

namespace platform::th {
// Failures print types and binders in constructor syntax.
inline void PrintTo(const Type& type, std::ostream* os) { *os << platform::show(type); }
inline void PrintTo(const TyVarBndr<Unit>& binder, std::ostream* os) { *os << platform::show(binder); }
inline void PrintTo(const TyVarBndr<Specificity>& binder, std::ostream* os) { *os << platform::show(binder); }
inline void PrintTo(const Name& name, std::ostream* os) { *os << showName(name); }
}  // namespace platform::th

namespace declshape_test {

namespace D = Declshape::Datatype;
namespace B = Declshape::Datatype::TyVarBndr;
namespace th = platform::th;
using th::Name;
using th::Type;
using platform::Unit;
using platform::unit;

inline Name n(const std::string& text) { return th::mkName(text); }
inline Type var(const std::string& name) { return th::VarT{n(name)}; }
inline Type con(const std::string& name) { return th::ConT{n(name)}; }
inline Type app(Type f, Type x) { return th::AppT{std::move(f), std::move(x)}; }
inline Type app(Type f, Type x, Type y) { return app(app(std::move(f), std::move(x)), std::move(y)); }
inline Type arrow(Type a, Type b) { return app(app(th::ArrowT{}, std::move(a)), std::move(b)); }
inline Type sig(Type t, Type k) { return th::SigT{std::move(t), std::move(k)}; }
inline Type star() { return th::StarT{}; }

inline th::TyVarBndr<th::Specificity> plain(const std::string& name) { return B::plainTVSpecified(n(name)); }
inline th::TyVarBndr<th::Specificity> kinded(const std::string& name, Type kind) {
  return B::kindedTVSpecified(n(name), std::move(kind));
}
inline Type forall(std::vector<th::TyVarBndr<th::Specificity>> binders, th::Cxt context, Type body) {
  return th::ForallT{std::move(binders), std::move(context), std::move(body)};
}

inline std::vector<Name> names(std::initializer_list<const char*> texts) {
  std::vector<Name> result;
  for (const char* text : texts) result.push_back(n(text));
  return result;
}

}  // namespace declshape_test
