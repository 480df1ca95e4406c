// Generic data and type representations of the syntax tree's names, types and binders.
//
// Each is declared once with the reflection layer's declaration helper (Declaration.hpp) and
// derives `Typeable` and `Data` only; their equality, ordering and printing are the tree's own
// (Syntax.hpp, Name.hpp, TH/Show.hpp). Names are package "platform"; `Name` and its flavours
// belong to module "platform.TH.Name", the rest to "platform.TH.Syntax".
//
// - `Name`: one constructor "Name" with its base text and its flavour; `NameFlavour` the
//   constructors "NameS", "NameQ" (module), "NameU", "NameL" (unique), "NameG" (name space,
//   package, module); `NameSpace` "VarName", "DataName", "TcClsName".
// - `Type`: its constructors in the host's order ("ForallT" … "ImplicitParamT") with their
//   fields in order; `TyLit` "NumTyLit", "StrTyLit", "CharTyLit"; `Specificity`
//   "SpecifiedSpec", "InferredSpec".
// - `TyVarBndr<Flag>`: "PlainTV" (name, flag) and "KindedTV" (name, flag, kind).
// Lists of these are vectors (platform/Containers/StdVector.hpp). A generic walk goes one level at a time:
// its depth is the caller's recursion.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/Reflection/Data.hpp"
#include "platform/Reflection/Declaration.hpp"
#include "platform/TH/Name.hpp"
#include "platform/TH/Syntax.hpp"
#include "platform/Reflection/Typeable.hpp"
#include "platform/Containers/StdVector.hpp"

namespace platform {

namespace detail {

inline constexpr Instance treeReflection = Instance::Typeable | Instance::Data;

// Constructor `Alt` of the sum `Sum`, built by aggregate initialisation of Alt converted to Sum.
template <class Sum, class Alt, class... Gets>
constexpr auto treeConstructor(std::string_view name, Gets... gets) {
  return prefix<Alt>(name, gets...).builtBy([](auto&&... fields) {
    return Sum(Alt{std::forward<decltype(fields)>(fields)...});
  });
}

}  // namespace detail

template <>
struct Declaration<th::NameSpace> {
  static constexpr TypeName type{"platform", "platform.TH.Name", "NameSpace"};
  static constexpr Instance instances = detail::treeReflection;
  static constexpr auto constructors = std::tuple{
      constant("VarName", th::VarName), constant("DataName", th::DataName), constant("TcClsName", th::TcClsName)};
};

template <>
struct Declaration<th::NameFlavour> {
  static constexpr TypeName type{"platform", "platform.TH.Name", "NameFlavour"};
  static constexpr Instance instances = detail::treeReflection;
  static constexpr auto cases = [](const th::NameFlavour& flavour) -> const th::NameFlavour& { return flavour; };
  static constexpr auto constructors = std::tuple{
      prefix<th::NameS>("NameS"),
      prefix<th::NameQ>("NameQ", &th::NameQ::module),
      prefix<th::NameU>("NameU", &th::NameU::unique),
      prefix<th::NameL>("NameL", &th::NameL::unique),
      prefix<th::NameG>("NameG", &th::NameG::space, &th::NameG::package, &th::NameG::module),
  };
};

template <>
struct Declaration<th::Name> {
  static constexpr TypeName type{"platform", "platform.TH.Name", "Name"};
  static constexpr Instance instances = detail::treeReflection;
  static constexpr auto constructors = std::tuple{
      prefix<th::Name>(
          "Name", [](const th::Name& name) -> const std::string& { return name.occName(); },
          [](const th::Name& name) -> const th::NameFlavour& { return name.flavour(); })
          .builtBy([](std::string base, th::NameFlavour flavour) { return th::Name(std::move(base), std::move(flavour)); }),
  };
};

template <>
struct Declaration<th::Specificity> {
  static constexpr TypeName type{"platform", "platform.TH.Syntax", "Specificity"};
  static constexpr Instance instances = detail::treeReflection;
  static constexpr auto constructors =
      std::tuple{constant("SpecifiedSpec", th::SpecifiedSpec), constant("InferredSpec", th::InferredSpec)};
};

template <>
struct Declaration<th::TyLit> {
  static constexpr TypeName type{"platform", "platform.TH.Syntax", "TyLit"};
  static constexpr Instance instances = detail::treeReflection;
  static constexpr auto cases = [](const th::TyLit& literal) -> const th::TyLit& { return literal; };
  static constexpr auto constructors = std::tuple{
      prefix<th::NumTyLit>("NumTyLit", &th::NumTyLit::value),
      prefix<th::StrTyLit>("StrTyLit", &th::StrTyLit::value),
      prefix<th::CharTyLit>("CharTyLit", &th::CharTyLit::value),
  };
};

template <class Flag>
struct Declaration<th::TyVarBndr<Flag>> {
  static constexpr TypeName type{"platform", "platform.TH.Syntax", "TyVarBndr"};
  using Parameters = TypeList<Flag>;
  static constexpr Instance instances = detail::treeReflection;
  static constexpr auto cases = [](const th::TyVarBndr<Flag>& binder) -> const th::TyVarBndr<Flag>& { return binder; };
  static constexpr auto constructors = std::tuple{
      prefix<th::PlainTV<Flag>>("PlainTV", &th::PlainTV<Flag>::name, &th::PlainTV<Flag>::flag),
      prefix<th::KindedTV<Flag>>("KindedTV", &th::KindedTV<Flag>::name, &th::KindedTV<Flag>::flag,
                                 &th::KindedTV<Flag>::kind),
  };
};

template <>
struct Declaration<th::Type> {
  static constexpr TypeName type{"platform", "platform.TH.Syntax", "Type"};
  static constexpr Instance instances = detail::treeReflection;
  static constexpr auto cases = [](const th::Type& type) -> const auto& { return type.variant(); };

  static constexpr auto constructors = std::tuple{
      detail::treeConstructor<th::Type, th::ForallT>("ForallT", &th::ForallT::binders, &th::ForallT::context, &th::ForallT::body),
      detail::treeConstructor<th::Type, th::ForallVisT>("ForallVisT", &th::ForallVisT::binders, &th::ForallVisT::body),
      detail::treeConstructor<th::Type, th::AppT>("AppT", &th::AppT::function, &th::AppT::argument),
      detail::treeConstructor<th::Type, th::AppKindT>("AppKindT", &th::AppKindT::type, &th::AppKindT::kind),
      detail::treeConstructor<th::Type, th::SigT>("SigT", &th::SigT::type, &th::SigT::kind),
      detail::treeConstructor<th::Type, th::VarT>("VarT", &th::VarT::name),
      detail::treeConstructor<th::Type, th::ConT>("ConT", &th::ConT::name),
      detail::treeConstructor<th::Type, th::PromotedT>("PromotedT", &th::PromotedT::name),
      detail::treeConstructor<th::Type, th::InfixT>("InfixT", &th::InfixT::left, &th::InfixT::op, &th::InfixT::right),
      detail::treeConstructor<th::Type, th::UInfixT>("UInfixT", &th::UInfixT::left, &th::UInfixT::op, &th::UInfixT::right),
      detail::treeConstructor<th::Type, th::PromotedInfixT>("PromotedInfixT", &th::PromotedInfixT::left, &th::PromotedInfixT::op,
                               &th::PromotedInfixT::right),
      detail::treeConstructor<th::Type, th::PromotedUInfixT>("PromotedUInfixT", &th::PromotedUInfixT::left, &th::PromotedUInfixT::op,
                                &th::PromotedUInfixT::right),
      detail::treeConstructor<th::Type, th::ParensT>("ParensT", &th::ParensT::type),
      detail::treeConstructor<th::Type, th::TupleT>("TupleT", &th::TupleT::arity),
      detail::treeConstructor<th::Type, th::UnboxedTupleT>("UnboxedTupleT", &th::UnboxedTupleT::arity),
      detail::treeConstructor<th::Type, th::ArrowT>("ArrowT"),
      detail::treeConstructor<th::Type, th::EqualityT>("EqualityT"),
      detail::treeConstructor<th::Type, th::ListT>("ListT"),
      detail::treeConstructor<th::Type, th::StarT>("StarT"),
      detail::treeConstructor<th::Type, th::ConstraintT>("ConstraintT"),
      detail::treeConstructor<th::Type, th::LitT>("LitT", &th::LitT::literal),
      detail::treeConstructor<th::Type, th::ImplicitParamT>("ImplicitParamT", &th::ImplicitParamT::name, &th::ImplicitParamT::type),
  };
};

}  // namespace platform
