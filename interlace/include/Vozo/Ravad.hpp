// Module Vozo.Ravad: every name of the library, re-exported (see Data/Interlace/Internal.hpp).
#pragma once

#include "Data/Interlace/Crosswalk.hpp"
#include "Data/Interlace/Internal.hpp"
#include "Data/Interlace/Zip.hpp"

namespace Vozo::Ravad {

// Interfaces
using Data::Interlace::Internal::Align;
using Data::Interlace::Internal::Interlace;
using Data::Interlace::Internal::InterlaceDefaults;
using Data::Interlace::Internal::InterlaceWithIndex;
using Data::Interlace::Internal::InterlaceWithIndexDefaults;
using Data::Interlace::Internal::IsAlign;
using Data::Interlace::Internal::IsInterlace;
using Data::Interlace::Internal::IsInterlaceWithIndex;
using Data::Interlace::Internal::IsRepeat;
using Data::Interlace::Internal::IsRepeatWithIndex;
using Data::Interlace::Internal::IsUnalign;
using Data::Interlace::Internal::IsUnzip;
using Data::Interlace::Internal::IsZip;
using Data::Interlace::Internal::IsZipWithIndex;
using Data::Interlace::Internal::Repeat;
using Data::Interlace::Internal::RepeatWithIndex;
using Data::Interlace::Internal::RepeatWithIndexDefaults;
using Data::Interlace::Internal::Unalign;
using Data::Interlace::Internal::UnalignDefaults;
using Data::Interlace::Internal::Unzip;
using Data::Interlace::Internal::UnzipDefaults;
using Data::Interlace::Internal::Zip;
using Data::Interlace::Internal::ZipDefaults;
using Data::Interlace::Internal::ZipWithIndex;
using Data::Interlace::Internal::ZipWithIndexDefaults;

// Methods
using Data::Interlace::Internal::align;
using Data::Interlace::Internal::alignWith;
using Data::Interlace::Internal::ialignWith;
using Data::Interlace::Internal::irepeat;
using Data::Interlace::Internal::izipWith;
using Data::Interlace::Internal::nil;
using Data::Interlace::Internal::repeat;
using Data::Interlace::Internal::unalign;
using Data::Interlace::Internal::unalignWith;
using Data::Interlace::Internal::unzip;
using Data::Interlace::Internal::unzipWith;
using Data::Interlace::Internal::zip;
using Data::Interlace::Internal::zipWith;

// Functions
using Data::Interlace::Internal::alignVectorWith;
using Data::Interlace::Internal::lpadZip;
using Data::Interlace::Internal::lpadZipWith;
using Data::Interlace::Internal::oops;
using Data::Interlace::Internal::padZip;
using Data::Interlace::Internal::padZipWith;
using Data::Interlace::Internal::rpadZip;
using Data::Interlace::Internal::rpadZipWith;
using Data::Interlace::Internal::salign;
using Data::Interlace::Internal::unzipDefault;

// Crosswalk
using Data::Interlace::Crosswalk::bicrosswalk;
using Data::Interlace::Crosswalk::Bicrosswalk;
using Data::Interlace::Crosswalk::BicrosswalkDefaults;
using Data::Interlace::Crosswalk::bisequenceL;
using Data::Interlace::Crosswalk::crosswalk;
using Data::Interlace::Crosswalk::Crosswalk;
using Data::Interlace::Crosswalk::CrosswalkDefaults;
using Data::Interlace::Crosswalk::IsBicrosswalk;
using Data::Interlace::Crosswalk::IsCrosswalk;
using Data::Interlace::Crosswalk::sequenceL;

// The zipping wrapper
using Data::Interlace::Zip::Zippy;
using Data::Interlace::Zip::Zippy_;

}  // namespace Vozo::Ravad
