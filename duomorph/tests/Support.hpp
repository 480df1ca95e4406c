// Builders of small types and a failure catcher shared by the duomorph tests.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Data/Duomorph/TH.hpp"
#include "Data/Duomorph/TH/Internal.hpp"
#include "platform/Error.hpp"
#include "platform/TH/InMemoryQuasi.hpp"
#include "platform/TH/Ppr.hpp"
#include "platform/TH/RecordingQuasi.hpp"
#include "platform/TH/Show.hpp"
#include "testing/ThTypes.hpp"

namespace platform::th {
// Failures print expressions and declarations as source (types: testing/ThTypes.hpp).
inline void PrintTo(const Exp& expression, std::ostream* os) { *os << pprint(expression); }
inline void PrintTo(const Dec& declaration, std::ostream* os) { *os << pprint(declaration); }
}  // namespace platform::th

namespace duomorph_test {

namespace TH = Data::Duomorph::TH;
namespace I = Data::Duomorph::TH::Internal;
namespace D = Declshape::Datatype;
namespace th = platform::th;
using th::Dec;
using th::Exp;
using th::Name;
using th::Type;

using namespace testing_support::th_types;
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

// The outcome of an action: "ok", "fail: <message>" for a failure of the monad, or
// "error: <message>" for a program error.
template <class T>
std::string outcomeOf(const th::Q<T>& action, th::Quasi& on) {
  try {
    action.run(on);
  } catch (const th::Failure& failure) {
    return "fail: " + failure.message();
  } catch (const platform::ErrorCall& error) {
    return std::string("error: ") + error.what();
  }
  return "ok";
}

// ---------------------------------------------------------------------------------------------
// Declarations

using Binders = std::vector<th::TyVarBndr<platform::Unit>>;

inline th::TyVarBndr<platform::Unit> binder(const std::string& name) {
  return th::PlainTV<platform::Unit>{n(name), platform::unit};
}
inline Binders binders(std::initializer_list<const char*> names) {
  Binders result;
  for (const char* name : names) result.push_back(binder(name));
  return result;
}

// `K t1 … tn`.
inline th::Con constructor(const std::string& name, std::vector<Type> fields) {
  std::vector<th::BangType> banged;
  for (Type& field : fields) banged.push_back({{th::NoSourceUnpackedness, th::NoSourceStrictness}, std::move(field)});
  return th::NormalC{n(name), std::move(banged)};
}

// `forall. context => K t1 … tn`.
inline th::Con constrained(th::Cxt context, th::Con inner) {
  return th::ForallC{{}, std::move(context), std::move(inner)};
}

inline th::Dec dataD(const std::string& name, Binders parameters, std::vector<th::Con> constructors) {
  return th::DataD{{}, n(name), std::move(parameters), platform::Nothing, std::move(constructors), {}};
}

inline th::Dec synonym(const std::string& name, Binders parameters, Type type) {
  return th::TySynD{n(name), std::move(parameters), std::move(type)};
}

inline th::Dec typeFamily(const std::string& name, Binders parameters, bool closed) {
  th::TypeFamilyHead head{n(name), std::move(parameters), th::NoSig{}, platform::Nothing};
  if (closed) return th::ClosedTypeFamilyD{std::move(head), {}};
  return th::OpenTypeFamilyD{std::move(head)};
}

// The types that field types are built from: Int, Maybe, Either, a constructor T3 of three
// parameters, the synonyms `Id x = x` and `Flip x y = Either y x`, and the type families `Open x`
// and `Closed x`.
inline std::vector<th::Dec> prelude() {
  return {
      dataD("Int", {}, {constructor("I", {})}),
      dataD("Maybe", binders({"x"}), {constructor("Nothing", {}), constructor("Just", {var("x")})}),
      dataD("Either", binders({"x", "y"}), {constructor("Left", {var("x")}), constructor("Right", {var("y")})}),
      dataD("T3", binders({"x", "y", "z"}), {constructor("T3", {var("x"), var("y"), var("z")})}),
      synonym("Id", binders({"x"}), var("x")),
      synonym("Flip", binders({"x", "y"}), app(con("Either"), var("y"), var("x"))),
      typeFamily("Open", binders({"x"}), false),
      typeFamily("Closed", binders({"x"}), true),
  };
}

// A module holding the prelude and the given declarations.
inline th::InMemoryQuasi moduleWith(std::vector<th::Dec> declarations) {
  std::vector<th::Dec> all = prelude();
  all.insert(all.end(), declarations.begin(), declarations.end());
  return th::InMemoryQuasi(std::move(all));
}

inline Type listOf(Type element) { return app(th::ListT{}, std::move(element)); }
inline Type maybeOf(Type element) { return app(con("Maybe"), std::move(element)); }
inline Type tuple(std::vector<Type> components) {
  Type result = th::TupleT{static_cast<platform::Int>(components.size())};
  for (Type& component : components) result = app(std::move(result), std::move(component));
  return result;
}

// The printed form with the modules of the generated code's global names left out, so that
// tables of expected code stay readable ("fmap f _arg1_7" for "GHC.Base.fmap f _arg1_7").
inline std::string brief(std::string printed) {
  for (const std::string module : {"Data.Duomorph.TH.Internal.", "Data.Bifunctor.", "Data.Bifoldable.",
                                   "Data.Bitraversable.", "GHC.Base.", "Data.Foldable.", "Data.Traversable.",
                                   "GHC.Prim.", "GHC.Err.", "Data.Semigroup.Internal.", "Control.Applicative."}) {
    for (std::size_t at = printed.find(module); at != std::string::npos; at = printed.find(module, at)) {
      printed.erase(at, module.size());
    }
  }
  return printed;
}
// `brief` with the unique numbers of fresh names left out too ("fmap f _arg1"), for code whose
// numbering another test checks.
inline std::string sketch(const std::string& printed) {
  const auto identifier = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '\''; };
  const std::string text = brief(printed);
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // "_<digits>" ending an identifier is a unique number.
    if (text[i] == '_' && i > 0 && identifier(text[i - 1])) {
      std::size_t end = i + 1;
      while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
      if (end > i + 1 && (end == text.size() || !identifier(text[end]))) {
        i = end - 1;
        continue;
      }
    }
    result += text[i];
  }
  return result;
}
inline std::string sketch(const th::Exp& expression) { return sketch(th::pprint(expression)); }
inline std::string brief(const th::Exp& expression) { return brief(th::pprint(expression)); }

}  // namespace duomorph_test
