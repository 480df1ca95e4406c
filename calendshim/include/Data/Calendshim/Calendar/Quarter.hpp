// Quarters as a year and a quarter of the year.
//
// The builder is the platform's; the view applies the platform's continuation-style view to
// the pairing continuation `yearQuarterPair`, exported so that code applying the view itself
// gets the same pair.
//
// `Quarter` here is the platform's type; the module's namespace carries the same name, so the
// type is reached as `Data::Calendshim::Calendar::Quarter::Quarter`.
#pragma once

#include <utility>

#include "platform/Time/Calendar.hpp"

namespace Data::Calendshim::Calendar::Quarter {

using platform::Quarter;
using platform::QuarterOfYear;
using platform::Year;

// The continuation of `toYearQuarter`: (year, quarter of the year) as a pair.
struct YearQuarterPair {
  std::pair<Year, QuarterOfYear> operator()(Year year, QuarterOfYear quarterOfYear) const {
    return {std::move(year), quarterOfYear};
  }
};
inline constexpr YearQuarterPair yearQuarterPair{};

inline Quarter fromYearQuarter(const Year& year, QuarterOfYear quarterOfYear) {
  return platform::yearQuarter(year, quarterOfYear);
}
inline std::pair<Year, QuarterOfYear> toYearQuarter(const Quarter& quarter) {
  return platform::viewYearQuarter(quarter, yearQuarterPair);
}

}  // namespace Data::Calendshim::Calendar::Quarter
