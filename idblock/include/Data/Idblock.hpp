// Data.Idblock: 128-bit UUIDs.
//
// Re-exports from Data.Idblock.Internal (see there for the behaviour and the records):
//   the values:    UUID, UnpackedUUID, nil, null, fromWords64, toWords64, fromWords, toWords,
//                  pack, unpack
//   text:          toString, fromString, toText, fromText, toASCIIBytes, fromASCIIBytes,
//                  toLazyASCIIBytes, fromLazyASCIIBytes
//   bytes:         toList, toByteString, fromByteString
//   stamping:      buildFromBytes, buildFromWords
// Not re-exported: the byte-feeding interface (Data.Idblock.Internal.Builder), `ThreeByte`,
// `uuidType` and the `detail` helpers.
#pragma once

#include "Data/Idblock/Internal.hpp"

namespace Data::Idblock {

using Internal::UnpackedUUID;
using Internal::UUID;

using Internal::fromWords;
using Internal::fromWords64;
using Internal::nil;
using Internal::null;
using Internal::pack;
using Internal::toWords;
using Internal::toWords64;
using Internal::unpack;

using Internal::fromASCIIBytes;
using Internal::fromLazyASCIIBytes;
using Internal::fromString;
using Internal::fromText;
using Internal::toASCIIBytes;
using Internal::toLazyASCIIBytes;
using Internal::toString;
using Internal::toText;

using Internal::fromByteString;
using Internal::toByteString;
using Internal::toList;

using Internal::buildFromBytes;
using Internal::buildFromWords;

}  // namespace Data::Idblock
