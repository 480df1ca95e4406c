// Module Data.Interlace: the unindexed interfaces and functions, re-exported (see
// Data/Interlace/Internal.hpp) and the crosswalk functions. The `Zip` and `Crosswalk` records are
// not brought in: `Data::Interlace::Zip` and `Data::Interlace::Crosswalk` are module namespaces;
// they are `Internal::Zip` and `Crosswalk::Crosswalk` (and `Vozo::Ravad::Zip`, `…::Crosswalk`).
#pragma once

#include "Data/Interlace/Crosswalk.hpp"
#include "Data/Interlace/Internal.hpp"
#include "Data/Interlace/Zip.hpp"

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

using Crosswalk::bicrosswalk;
using Crosswalk::Bicrosswalk;
using Crosswalk::bisequenceL;
using Crosswalk::crosswalk;
using Crosswalk::IsBicrosswalk;
using Crosswalk::IsCrosswalk;
using Crosswalk::sequenceL;

// The zipping wrapper
using Zip::Zippy;
using Zip::Zippy_;

}  // namespace Data::Interlace
