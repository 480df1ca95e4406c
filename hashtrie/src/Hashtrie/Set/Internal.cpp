#include "Hashtrie/Set/Internal.hpp"

namespace Hashtrie::Set::Internal::detail {

const Lazy<Unit>& sharedUnit() {
  // A cell rather than an inline value: only cells carry the identity that lets insertion of a
  // present element return its set unchanged.
  static const Lazy<Unit> unitCell = [] {
    Lazy<Unit> cell = Lazy<Unit>::defer([] { return platform::unit; });
    cell.force();
    return cell;
  }();
  return unitCell;
}

const platform::TyCon& hashSetTyCon() {
  static const platform::TyCon con("hashtrie", "Hashtrie.Set.Internal", "HashSet", 1);
  return con;
}

const platform::CallSite& gunfoldSite() {
  static const platform::CallSite site{"error", "hashtrie", "Hashtrie.Set.Internal", "./Hashtrie/Set/Internal", 234, 14, 234, 19};
  return site;
}

const platform::th::Name& hashSetConstructorName() {
  static const platform::th::Name name = platform::th::mkNameG_d("hashtrie", "Hashtrie.Set.Internal", "HashSet");
  return name;
}

}  // namespace Hashtrie::Set::Internal::detail

namespace Hashtrie::Set::Internal {

const platform::DataType& hashSetDataType() {
  static const platform::DataType type =
      platform::DataType::algebraic("Hashtrie.Set.Internal.HashSet", {{"fromList", {}, platform::Fixity::Prefix}});
  return type;
}

const platform::Constr& fromListConstr() {
  static const platform::Constr constr = hashSetDataType().constr(1);
  return constr;
}

}  // namespace Hashtrie::Set::Internal
