/*
 * Represents types, type constructors and kinds as shared immutable values with 128-bit FNV-1a
 * fingerprints, and prints them. A TyCon hashes its package, module and name once when it is
 * built, and a TypeRep combines that hash with the stored fingerprints of its arguments, so no
 * step walks a whole type tree. A constructor's arity comes from its kind and limits how many
 * arguments a TypeRep accepts.
 */
#include "platform/Reflection/Typeable.hpp"

#include <optional>
#include <utility>

#include "platform/Error.hpp"

namespace platform {

namespace {

constexpr Fingerprint fnvOffsetBasis{0x6c62272e07bb0142u, 0x62b821756295c58du};

// h * (2^88 + 0x13b) modulo 2^128: the 128-bit FNV prime has only these two parts, so the
// product needs no general 128-bit multiplication.
constexpr Fingerprint timesFnvPrime(Fingerprint h) {
  constexpr std::uint64_t small = 0x13b;
  const std::uint64_t lowHalf = h.low & 0xffffffffu;
  const std::uint64_t highHalf = h.low >> 32;
  // Finds the part of h.low * small that overflows 64 bits. Since small has 9 bits, each partial
  // product stays within 64 bits. With h.low = 2^63 the high half is 2^31, and 2^31 * 315 shifted
  // right by 32 gives a carry of 157.
  const std::uint64_t carry = (highHalf * small + ((lowHalf * small) >> 32)) >> 32;
  // Multiplying by 2^88 moves the low word 24 bits up into the high word and pushes the old high
  // word out past bit 128. Unsigned wrap-around does the reduction modulo 2^128.
  return Fingerprint{h.high * small + carry + (h.low << 24), h.low * small};
}

constexpr Fingerprint feedByte(Fingerprint h, unsigned char byte) {
  // The byte is mixed in before the multiplication; the opposite order would give different
  // fingerprints.
  h.low ^= byte;
  return timesFnvPrime(h);
}

Fingerprint feedWord(Fingerprint h, std::uint64_t word) {
  // Feeds the most significant byte first by shifting, so the result does not depend on the byte
  // order of the host.
  for (int shift = 56; shift >= 0; shift -= 8) h = feedByte(h, static_cast<unsigned char>(word >> shift));
  return h;
}

Fingerprint feedText(Fingerprint h, std::string_view text) {
  for (char c : text) h = feedByte(h, static_cast<unsigned char>(c));
  // The closing zero byte marks where a text ends; without it "ab" then "c" would hash like "a"
  // then "bc".
  return feedByte(h, 0);
}

// Accepts "(,)" and longer runs of commas. The size test keeps "()" out, and the search must meet
// its first non-comma at the closing parenthesis.
bool isTupleName(const std::string& name) {
  return name.size() >= 3 && name.front() == '(' && name.back() == ')' &&
         name.find_first_not_of(',', 1) == name.size() - 1;
}

}  // namespace

Fingerprint fingerprintBytes(std::string_view bytes) {
  Fingerprint h = fnvOffsetBasis;
  for (char c : bytes) h = feedByte(h, static_cast<unsigned char>(c));
  return h;
}

Fingerprint fingerprintFingerprints(const std::vector<Fingerprint>& parts) {
  Fingerprint h = fnvOffsetBasis;
  for (const Fingerprint& part : parts) h = feedWord(feedWord(h, part.high), part.low);
  return h;
}

// One node layout serves each form. The accessors do not check the form, so left() and right()
// need an Arrow or Apply, and tyCon() needs a Constructor.
struct Kind::Node {
  Form form;
  std::vector<Kind> parts;  // Arrow, Apply: two; Constructor: its arguments
  std::optional<TyCon> con;
  int index = 0;
};

Kind::Form Kind::form() const noexcept { return node_->form; }
const Kind& Kind::left() const noexcept { return node_->parts[0]; }
const Kind& Kind::right() const noexcept { return node_->parts[1]; }
const TyCon& Kind::tyCon() const noexcept { return *node_->con; }
const std::vector<Kind>& Kind::arguments() const noexcept { return node_->parts; }
int Kind::variableIndex() const noexcept { return node_->index; }

Kind Kind::type() {
  // Sharing a single node lets operator== settle most comparisons of Type by pointer.
  static const Kind typeKind(std::make_shared<const Node>(Node{Form::Type, {}, std::nullopt, 0}));
  return typeKind;
}

Kind Kind::arrow(Kind argument, Kind result) {
  return Kind(std::make_shared<const Node>(Node{Form::Arrow, {std::move(argument), std::move(result)}, std::nullopt, 0}));
}

Kind Kind::constructor(TyCon con, std::vector<Kind> arguments) {
  return Kind(std::make_shared<const Node>(Node{Form::Constructor, std::move(arguments), std::move(con), 0}));
}

Kind Kind::variable(int index) { return Kind(std::make_shared<const Node>(Node{Form::Variable, {}, std::nullopt, index})); }

Kind Kind::apply(Kind function, Kind argument) {
  return Kind(std::make_shared<const Node>(Node{Form::Apply, {std::move(function), std::move(argument)}, std::nullopt, 0}));
}

// Counts the arrows along the right spine only: (Type -> Type) -> Type -> Type has arity 2,
// because the arrow inside the argument is not followed.
int Kind::arity() const noexcept {
  int count = 0;
  for (const Kind* k = this; k->form() == Form::Arrow; k = &k->right()) ++count;
  return count;
}

bool operator==(const Kind& a, const Kind& b) noexcept {
  // Shared nodes are equal without a look at their parts, which cuts short the recursion below.
  if (a.node_ == b.node_) return true;
  if (a.form() != b.form()) return false;
  switch (a.form()) {
    case Kind::Form::Type:
      return true;
    case Kind::Form::Variable:
      return a.variableIndex() == b.variableIndex();
    case Kind::Form::Constructor:
      return a.tyCon() == b.tyCon() && a.arguments() == b.arguments();
    case Kind::Form::Arrow:
    case Kind::Form::Apply:
      return a.left() == b.left() && a.right() == b.right();
  }
  return false;
}

// Precedences: an arrow binds at 0 (its argument printed at 1), an application at 1 (its
// arguments at 2).
void Kind::showsPrec(int precedence, std::string& out) const {
  const auto parenthesised = [&](bool parenthesise, auto body) {
    if (parenthesise) out += '(';
    body();
    if (parenthesise) out += ')';
  };
  switch (form()) {
    case Form::Type:
      out += "Type";
      break;
    case Form::Variable:
      out += "k" + std::to_string(variableIndex());
      break;
    case Form::Arrow:
      parenthesised(precedence > 0, [&] {
        // The left side prints at 1 so that an arrow there gets parentheses, while the right side
        // at 0 prints bare: (Type -> Type) -> Type -> Type.
        left().showsPrec(1, out);
        out += " -> ";
        right().showsPrec(0, out);
      });
      break;
    case Form::Apply:
      parenthesised(precedence > 1, [&] {
        left().showsPrec(1, out);
        out += ' ';
        right().showsPrec(2, out);
      });
      break;
    case Form::Constructor:
      parenthesised(precedence > 1 && !arguments().empty(), [&] {
        out += tyCon().name();
        for (const Kind& argument : arguments()) {
          out += ' ';
          argument.showsPrec(2, out);
        }
      });
      break;
  }
}

std::string Kind::show() const {
  std::string out;
  showsPrec(0, out);
  return out;
}

namespace {

// Wraps from the result outwards, so arity 2 gives Type -> Type -> Type and zero or less gives
// plain Type.
Kind typeArrows(int arity) {
  Kind kind = Kind::type();
  for (int i = 0; i < arity; ++i) kind = Kind::arrow(Kind::type(), kind);
  return kind;
}

}  // namespace

TyCon::TyCon(std::string package, std::string module, std::string name, int arity)
    : TyCon(std::move(package), std::move(module), std::move(name), typeArrows(arity)) {}

TyCon::TyCon(std::string package, std::string module, std::string name, Kind kind, int kindVariables) {
  // The fingerprint and the arity must be taken before the strings and the kind are moved into the
  // node. The kind is not hashed, so constructors that agree in package, module and name share a
  // fingerprint.
  const Fingerprint fingerprint = feedText(feedText(feedText(fnvOffsetBasis, package), module), name);
  const int arity = kind.arity();
  node_ = std::make_shared<const Node>(Node{std::move(package), std::move(module), std::move(name), arity,
                                            std::move(kind), kindVariables, fingerprint});
}

TyCon promotedTyCon(std::string package, std::string module, const std::string& constructor, Kind kind,
                    int kindVariables) {
  // The leading quote gives a promoted constructor a name and fingerprint different from those of
  // a type with the same name.
  return TyCon(std::move(package), std::move(module), "'" + constructor, std::move(kind), kindVariables);
}

TypeRep::TypeRep(TyCon con, std::vector<TypeRep> arguments) {
  // Fewer arguments than the arity are accepted as a partial application; only an excess raises.
  if (arguments.size() > static_cast<std::size_t>(con.arity())) {
    raise("TypeRep: " + con.name() + " takes " + std::to_string(con.arity()) + " arguments, not " +
          std::to_string(arguments.size()));
  }
  Fingerprint fingerprint = con.fingerprint();
  // Without arguments the type keeps its constructor's fingerprint. Otherwise the constructor goes
  // first and the arguments follow in order, so swapping two different arguments changes the input
  // to the hash.
  if (!arguments.empty()) {
    std::vector<Fingerprint> parts{con.fingerprint()};
    for (const TypeRep& argument : arguments) parts.push_back(argument.fingerprint());
    fingerprint = fingerprintFingerprints(parts);
  }
  node_ = std::make_shared<const Node>(Node{std::move(con), std::move(arguments), fingerprint});
}

TypeRep TypeRep::withoutLastArguments(std::size_t count) const {
  const std::vector<TypeRep>& all = arguments();
  if (count > all.size()) {
    raise("TypeRep.withoutLastArguments: " + show() + " has fewer than " + std::to_string(count) + " arguments");
  }
  // Going through the constructor recomputes the fingerprint for the shorter list. Dropping 1 from
  // Either A B gives Either A, and dropping 0 rebuilds the same type.
  return TypeRep(tyCon(), std::vector<TypeRep>(all.begin(), all.end() - static_cast<std::ptrdiff_t>(count)));
}

void TypeRep::showsPrec(int precedence, std::string& out) const {
  const std::string& name = tyCon().name();
  const std::vector<TypeRep>& all = arguments();
  if (all.empty()) {
    out += name;
  } else if (name == "[]" && all.size() == 1) {
    out += '[';
    all.front().showsPrec(0, out);
    // Only a full tuple prints as (A,B). With one of two arguments it takes the general branch and
    // prints as (,) A.
    out += ']';
  } else if (isTupleName(name) && all.size() == static_cast<std::size_t>(tyCon().arity())) {
    out += '(';
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (i > 0) out += ',';
      all[i].showsPrec(0, out);
    }
    out += ')';
  } else {
    if (precedence > 9) out += '(';
    out += name;
    for (const TypeRep& argument : all) {
      out += ' ';
      // Level 10 puts parentheses around an applied argument, as in Maybe (Maybe A), while lists,
      // full tuples and bare names need none.
      argument.showsPrec(10, out);
    }
    if (precedence > 9) out += ')';
  }
}

std::string TypeRep::show() const {
  std::string out;
  showsPrec(0, out);
  return out;
}

namespace detail {

TypeRep primitiveTypeRep(std::string module, std::string name) {
  return TypeRep(TyCon("platform", std::move(module), std::move(name), 0));
}

// A size of 2 gives "(,)" and 3 gives "(,,)". The size must be at least 1, because size - 1 is
// unsigned.
std::string tupleName(std::size_t size) { return "(" + std::string(size - 1, ',') + ")"; }

}  // namespace detail

}  // namespace platform
