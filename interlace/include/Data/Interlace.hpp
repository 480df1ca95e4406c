// Module Data.Interlace: the unindexed interfaces and functions, re-exported (see
// Data/Interlace/Internal.hpp). The `Zip` record is not brought in: `Data::Interlace::Zip` is the
// module of the zipping wrapper; it is `Data::Interlace::Internal::Zip` (and `Vozo::Ravad::Zip`).
#pragma once

#include "Data/Interlace/Internal.hpp"

namespace Data::Interlace {

using Internal::Align;
using Internal::Interlace;
using Internal::IsAlign;
using Internal::IsInterlace;
using Internal::IsRepeat;
using Internal::IsUnalign;
using Internal::IsUnzip;
using Internal::IsZip;
using Internal::Repeat;
using Internal::Unalign;
using Internal::Unzip;

using Internal::align;
using Internal::alignWith;
using Internal::nil;
using Internal::repeat;
using Internal::unalign;
using Internal::unalignWith;
using Internal::unzip;
using Internal::unzipWith;
using Internal::zip;
using Internal::zipWith;

using Internal::lpadZip;
using Internal::lpadZipWith;
using Internal::padZip;
using Internal::padZipWith;
using Internal::rpadZip;
using Internal::rpadZipWith;
using Internal::salign;

}  // namespace Data::Interlace
