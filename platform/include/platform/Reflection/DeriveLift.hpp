// Compile-time lifting of declared types.
//
// Include this header to give a type declared with `Declaration<T>` (platform/Reflection/Declaration.hpp)
// a `th::Lift` record when its declaration asks for it (`Instance::Lift`, part of
// `allInstances`). It is apart from Derive.hpp so that only code that lifts compiles the syntax
// tree. A value lifts to the expression that rebuilds it where the code is spliced:
//
// - its constructor as a global data-constructor name (the declared package and module, the
//   constructor's name) applied to the lifted fields in order: `C e1 … en`, or `C` alone for a
//   constructor without fields. Record constructors lift the same way, without field names;
// - for an infix constructor, the operator application `e1 :& e2` (`InfixE` with both sides).
//
// The fields are lifted first to last, each by its own type's `Lift` record; lifting copies the
// value into the action. `liftTyped` is the same expression as typed code.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/Reflection/Declaration.hpp"
#include "platform/TH/Lift.hpp"
// The declaration of std::vector, so that choosing the record of a vector here never settles
// `IsDeclared` of it before that declaration is seen (which would leave the vector no records).
#include "platform/Containers/StdVector.hpp"

namespace platform::th {

namespace detail {

Name declaredConstructorName(TypeName type, std::string_view constructor);

// The constructor applied to its fields' expressions, prefix or (two fields) infix.
Exp constructorApplication(const Name& constructor, ConstructorForm form, std::vector<Exp> fields);

// The global name of constructor I of T, made once.
template <class T, std::size_t I>
const Name& constructorNameOf() {
  static const Name name = declaredConstructorName(DeclaredType<T>::type, DeclaredType<T>::template constructor<I>().name);
  return name;
}

}  // namespace detail

template <class T>
  requires(IsDeclared<T> && derives<T>(Instance::Lift))
struct Lift<T> : LiftDefaults<Lift<T>, T> {
  static Action<Quote, Exp> lift(const T& x) {
    return Action<Quote, Exp>([x](Quote& on) {
      return DeclaredType<T>::match(x, [&on](auto index, const auto&... fields) {
        constexpr std::size_t I = decltype(index)::value;
        // Braced initialisation lifts the fields left to right.
        return detail::constructorApplication(detail::constructorNameOf<T, I>(),
                                              DeclaredType<T>::template constructor<I>().form,
                                              {liftNow(fields, on)...});
      });
    });
  }
};

}  // namespace platform::th
