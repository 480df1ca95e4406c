/*
 * Words the errors of enumeration operations and produces the lists behind numeric ranges. The
 * raise helpers format their arguments and leave the throwing to raise. Both kinds of range unfold
 * from a state: a floating one carries an offset and derives each element from it, while an
 * Integer one carries the next element itself.
 */
#include "platform/Numbers/Enum.hpp"

#include <string>

#include "platform/Error.hpp"

namespace platform::detail {

namespace {

template <class T>
List<T> floatingRangeOf(T first, T step, RangeEnd end, T limit) {
  // Under AtMost and AtLeast a NaN value or limit compares false and ends the list; Open ignores
  // limit.
  const auto within = [=](T value) {
    switch (end) {
      case RangeEnd::AtMost:
        return value <= limit;
      case RangeEnd::AtLeast:
        return value >= limit;
      case RangeEnd::Open:
        break;
    }
    return true;
  };
  // The state is the next offset, or nothing once the offset has stopped growing.
  return unfoldr(
      [=](const Maybe<T>& offset) -> Maybe<std::pair<T, Maybe<T>>> {
        if (!offset) return Nothing;
        // Multiplying avoids the rounding error that repeated addition piles up: from 0 by 0.1,
        // offset 10 gives exactly 1.0 in double, where ten additions give 0.9999999999999999.
        const T value = first + *offset * step;
        if (!within(value)) return Nothing;
        const T following = *offset + T{1};
        // In float, adding 1 to 2^24 rounds back to 2^24, so that offset yields the last element
        // instead of repeating forever.
        return std::pair<T, Maybe<T>>(value, following > *offset ? Maybe<T>(following) : Nothing);
      },
      Maybe<T>(T{0}));
}

}  // namespace

void raiseEnumBadArgument(std::string_view type, std::string_view slot) {
  raise("Prelude.Enum." + std::string(type) + "." + std::string(slot) + ": bad argument");
}

void raiseChrBadArgument(Int n) {
  const std::string shown = std::to_string(n);
  // Negative numbers are parenthesized, so -1 appears as (-1).
  raise("Prelude.chr: bad argument: " + (n < 0 ? "(" + shown + ")" : shown));
}

void raiseSuccOfMaxBound(std::string_view type) {
  // The host's Int words its messages apart from the other fixed-width types.
  const std::string slot = type == "Int" ? "Prelude.Enum.succ{Int}" : "Enum.succ{" + std::string(type) + "}";
  raise(slot + ": tried to take `succ' of maxBound");
}

void raisePredOfMinBound(std::string_view type) {
  const std::string slot = type == "Int" ? "Prelude.Enum.pred{Int}" : "Enum.pred{" + std::string(type) + "}";
  raise(slot + ": tried to take `pred' of minBound");
}

void raiseTagOutsideBounds(std::string_view type, Int tag, const Integer& lo, const Integer& hi) {
  raise("Enum.toEnum{" + std::string(type) + "}: tag (" + std::to_string(tag) + ") is outside of bounds (" + lo.get_str() +
        "," + hi.get_str() + ")");
}

void raiseValueOutsideIntBounds(std::string_view type, Word value) {
  raise("Enum.fromEnum{" + std::string(type) + "}: value (" + std::to_string(value) + ") is outside of Int's bounds (" +
        std::to_string(std::numeric_limits<Int>::min()) + "," + std::to_string(std::numeric_limits<Int>::max()) + ")");
}

List<double> floatingRange(double first, double step, RangeEnd end, double limit) {
  return floatingRangeOf(first, step, end, limit);
}

List<float> floatingRange(float first, float step, RangeEnd end, float limit) {
  return floatingRangeOf(first, step, end, limit);
}

List<Integer> integerRange(const Integer& first, const Integer& delta, const Maybe<Integer>& limit) {
  // A zero delta counts as upward: first repeats endlessly unless it already exceeds the limit,
  // which gives an empty list.
  const bool up = sgn(delta) >= 0;
  return unfoldr(
      [=](const Integer& value) -> Maybe<std::pair<Integer, Integer>> {
        // The limit is inclusive: 5 by -2 down to 1 gives 5, 3, 1 and stops at -1.
        if (limit && (up ? value > *limit : value < *limit)) return Nothing;
        return std::pair<Integer, Integer>(value, value + delta);
      },
      first);
}

}  // namespace platform::detail
