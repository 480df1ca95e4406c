// Module Data.Interlace.Indexed: the indexed interfaces and their methods, re-exported (see
// Data/Interlace/Internal.hpp).
#pragma once

#include "Data/Interlace/Internal.hpp"

namespace Data::Interlace::Indexed {

using Internal::InterlaceWithIndex;
using Internal::IsInterlaceWithIndex;
using Internal::IsRepeatWithIndex;
using Internal::IsZipWithIndex;
using Internal::RepeatWithIndex;
using Internal::ZipWithIndex;

using Internal::ialignWith;
using Internal::irepeat;
using Internal::izipWith;

}  // namespace Data::Interlace::Indexed
