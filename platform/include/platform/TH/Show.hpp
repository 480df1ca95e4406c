// The host's `show` of names, type literals, types and binders: the `Show` records of the
// syntax tree, in constructor syntax as derived printing writes it.
//
// A constructor with fields is followed by its fields at precedence 11 and parenthesised when
// the surrounding precedence exceeds 10 ("AppT (ConT M.T) (VarT a_1)"); lists print as "[x,y]"
// with elements at precedence 0; a name prints as `showName` gives it and is never
// parenthesised; numbers, strings and characters print by the platform's rules; the unit flag
// prints as "()". Each level of a type goes through `withStackRoom`: a type of any depth prints.
//
//   platform::show(Type(AppT{ConT{mkNameQ("M", "T")}, VarT{mkNameU("a", 1)}}))
//     == "AppT (ConT M.T) (VarT a_1)"
#pragma once

#include <string>

#include "platform/Text/Show.hpp"
#include "platform/TH/Name.hpp"
#include "platform/TH/Syntax.hpp"

namespace platform {

template <>
struct Show<th::Name> : ShowDefaults<Show<th::Name>, th::Name> {
  static void showsPrec(int d, const th::Name& name, std::string& out);
};

template <>
struct Show<th::TyLit> : ShowDefaults<Show<th::TyLit>, th::TyLit> {
  static void showsPrec(int d, const th::TyLit& literal, std::string& out);
};

template <>
struct Show<th::Type> : ShowDefaults<Show<th::Type>, th::Type> {
  static void showsPrec(int d, const th::Type& type, std::string& out);
};

template <>
struct Show<th::Specificity> : ShowDefaults<Show<th::Specificity>, th::Specificity> {
  static void showsPrec(int d, th::Specificity flag, std::string& out);
};

// Binders with the unit flag or with `Specificity`.
template <class Flag>
  requires std::same_as<Flag, Unit> || std::same_as<Flag, th::Specificity>
struct Show<th::TyVarBndr<Flag>> : ShowDefaults<Show<th::TyVarBndr<Flag>>, th::TyVarBndr<Flag>> {
  static void showsPrec(int d, const th::TyVarBndr<Flag>& binder, std::string& out);
};

extern template struct Show<th::TyVarBndr<Unit>>;
extern template struct Show<th::TyVarBndr<th::Specificity>>;

}  // namespace platform
