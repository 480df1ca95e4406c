// Compile-time lifting of the records.
#include <string>
#include <utility>
#include <vector>

#include "Linkform.hpp"
#include "platform/TH/Lift.hpp"

namespace platform::th {

namespace {

// The name is built on the first call and kept for the life of the program, so returning a
// reference to it is sound.
const Name& uriConstructor() {
  static const Name name = mkNameG_d("linkform", "Linkform", "URI");
  return name;
}

const Name& uriAuthConstructor() {
  static const Name name = mkNameG_d("linkform", "Linkform", "URIAuth");
  return name;
}

// The constructor applied, nested to the left, to the arguments' expressions; the arguments
// run left to right.
Action<Quote, Exp> applied(const Name& constructor, std::vector<Action<Quote, Exp>> arguments) {
  // The closure owns the constructor name and the argument list because it runs after this
  // function has returned. The arguments themselves run only when the resulting action runs.
  return Action<Quote, Exp>([constructor, arguments = std::move(arguments)](Quote& on) {
    Exp application = ConE{constructor};
    // Each pass makes the expression so far the function of a new application, so arguments a, b,
    // c give ((C a) b) c.
    for (const Action<Quote, Exp>& argument : arguments) application = AppE{std::move(application), argument.run(on)};
    return application;
  });
}

// A text field as a list of characters.
Action<Quote, Exp> characterList(const std::string& text) { return unTypeCode(th::liftTyped(text)); }

}  // namespace

Action<Quote, Exp> Lift<::Linkform::URIAuth>::lift(const ::Linkform::URIAuth& a) {
  return applied(uriAuthConstructor(), {liftString(a.uriUserInfo), liftString(a.uriRegName), liftString(a.uriPort)});
}

Code<Quote, ::Linkform::URIAuth> Lift<::Linkform::URIAuth>::liftTyped(const ::Linkform::URIAuth& a) {
  // The coercion attaches the type without checking the expression against it, so the number and
  // order of the arguments must be kept right by hand.
  return unsafeCodeCoerce<::Linkform::URIAuth>(applied(
      uriAuthConstructor(), {characterList(a.uriUserInfo), characterList(a.uriRegName), characterList(a.uriPort)}));
}

Action<Quote, Exp> Lift<::Linkform::URI>::lift(const ::Linkform::URI& u) {
  return applied(uriConstructor(), {liftString(u.uriScheme), th::lift(u.uriAuthority), liftString(u.uriPath),
                                    liftString(u.uriQuery), liftString(u.uriFragment)});
}

Code<Quote, ::Linkform::URI> Lift<::Linkform::URI>::liftTyped(const ::Linkform::URI& u) {
  // Only the text fields differ from the untyped lift; the authority goes through the same untyped
  // th::lift, since applied takes plain expression actions.
  return unsafeCodeCoerce<::Linkform::URI>(
      applied(uriConstructor(), {characterList(u.uriScheme), th::lift(u.uriAuthority), characterList(u.uriPath),
                                 characterList(u.uriQuery), characterList(u.uriFragment)}));
}

}  // namespace platform::th
