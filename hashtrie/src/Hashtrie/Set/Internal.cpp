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

}  // namespace Hashtrie::Set::Internal::detail
