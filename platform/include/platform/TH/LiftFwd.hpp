// The names a header needs to declare a `Lift` record whose slots are defined out of line,
// without compiling the syntax tree. Defining or calling the slots needs platform/TH/Lift.hpp.
#pragma once

namespace platform::th {

class Quote;
class Exp;

template <class Interface, class T>
class Action;

template <class Interface, class T>
class Code;

template <class T>
struct Lift;

}  // namespace platform::th
