// Module Daru.VovoRuz.Ezurezez.Debug: the structural validator of `HashMap`.
//
// `valid(m)` checks a trie against every invariant the map operations keep and reports the
// first broken one, with the path of the node where it is broken, as a value; it never raises
// for a broken trie, never changes a map and looks at no value. Nodes are checked root first,
// children in ascending fragment order; each node's own checks run before its children's.
// Costs: one visit per node; a Collision of n pairs takes n * n key comparisons. The walk keeps
// its own stack, so a hand-built trie of any depth is checked without deep recursion.
//
// Paths: a node at depth d has lengthInBits 5 * d and the partialHash its path's fragments
// fix. Bit positions of 64 or more fall out of the 64-bit word (a child's fragment is not
// added there, and the low mask covers the whole hash).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Daru/VovoRuz/Ezurezez.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "platform/Text/Show.hpp"

namespace Daru::VovoRuz::Ezurezez::Debug {

// The hash bits a path from the root fixes: the low lengthInBits bits of every hash below.
struct SubHashPath {
  Word partialHash = 0;
  Int lengthInBits = 0;

  friend bool operator==(const SubHashPath&, const SubHashPath&) = default;
};

// A broken invariant. The constructors keep their declared order (`tag()` numbers them from 1);
// a field a constructor lacks is not there to read.
template <class K>
class Error {
 public:
  enum class Tag : std::uint8_t {
    INV1_internal_Empty = 1,
    INV2_Bitmap_unexpected_1_bits,
    INV3_bad_BitmapIndexed_size,
    INV4_bitmap_array_size_mismatch,
    INV5_BitmapIndexed_invalid_single_subtree,
    INV6_misplaced_hash,
    INV7_key_hash_mismatch,
    INV8_bad_Full_size,
    INV9_Collision_size,
    INV10_Collision_duplicate_key,
  };

  static Error INV1_internal_Empty() { return Error(Tag::INV1_internal_Empty); }
  static Error INV2_Bitmap_unexpected_1_bits(Word bitmap) { return Error(Tag::INV2_Bitmap_unexpected_1_bits).withWord(bitmap); }
  static Error INV3_bad_BitmapIndexed_size(Int length) { return Error(Tag::INV3_bad_BitmapIndexed_size).withLength(length); }
  static Error INV4_bitmap_array_size_mismatch(Word bitmap, Int length) {
    return Error(Tag::INV4_bitmap_array_size_mismatch).withWord(bitmap).withLength(length);
  }
  static Error INV5_BitmapIndexed_invalid_single_subtree() { return Error(Tag::INV5_BitmapIndexed_invalid_single_subtree); }
  static Error INV6_misplaced_hash(Word hash) { return Error(Tag::INV6_misplaced_hash).withWord(hash); }
  static Error INV7_key_hash_mismatch(K key, Word hash) { return Error(Tag::INV7_key_hash_mismatch, std::move(key)).withWord(hash); }
  static Error INV8_bad_Full_size(Int length) { return Error(Tag::INV8_bad_Full_size).withLength(length); }
  static Error INV9_Collision_size(Int length) { return Error(Tag::INV9_Collision_size).withLength(length); }
  static Error INV10_Collision_duplicate_key(K key, Word hash) {
    return Error(Tag::INV10_Collision_duplicate_key, std::move(key)).withWord(hash);
  }

  Tag tag() const noexcept { return tag_; }
  // The bitmap (INV2, INV4) or the hash word (INV6, INV7, INV10).
  Word word() const noexcept { return word_; }
  // The array length (INV3, INV4, INV8, INV9).
  Int length() const noexcept { return length_; }
  // The key (INV7, INV10); std::bad_optional_access for the other constructors.
  const K& key() const { return key_.value(); }

  bool hasWord() const noexcept { return hasWord_; }
  bool hasLength() const noexcept { return hasLength_; }
  bool hasKey() const noexcept { return key_.has_value(); }

  // Same constructor and equal fields, compared in field order (the key before the hash).
  friend bool operator==(const Error& a, const Error& b) {
    if (a.tag_ != b.tag_) return false;
    if (a.hasKey() && !platform::Eq<K>::eq(*a.key_, *b.key_)) return false;
    return a.word_ == b.word_ && a.length_ == b.length_;
  }

 private:
  explicit Error(Tag tag) : tag_(tag) {}
  Error(Tag tag, K key) : tag_(tag), key_(std::move(key)) {}
  Error withWord(Word w) && {
    word_ = w;
    hasWord_ = true;
    return std::move(*this);
  }
  Error withLength(Int n) && {
    length_ = n;
    hasLength_ = true;
    return std::move(*this);
  }

  Tag tag_;
  bool hasWord_ = false;
  bool hasLength_ = false;
  Word word_ = 0;
  Int length_ = 0;
  std::optional<K> key_;
};

// Invalid (the first broken invariant and where) or Valid, in that constructor order.
template <class K>
class Validity {
 public:
  static Validity Valid() { return Validity(); }
  static Validity Invalid(Error<K> error, SubHashPath path) { return Validity(std::move(error), path); }

  bool isValid() const noexcept { return !failure_.has_value(); }
  // Invalid only (std::bad_optional_access for Valid).
  const Error<K>& error() const { return failure_.value().first; }
  const SubHashPath& path() const { return failure_.value().second; }

  friend bool operator==(const Validity& a, const Validity& b) {
    if (a.isValid() || b.isValid()) return a.isValid() == b.isValid();
    return a.error() == b.error() && a.path() == b.path();
  }

 private:
  Validity() = default;
  Validity(Error<K> error, SubHashPath path) : failure_(std::in_place, std::move(error), path) {}
  std::optional<std::pair<Error<K>, SubHashPath>> failure_;
};

namespace detail {

// i << l, the bits past bit 63 dropped.
constexpr Word shiftedOut(Word i, Int l) noexcept { return l < 0 || l >= 64 ? 0 : i << l; }
// The low l bits set.
constexpr Word lowMask(Int l) noexcept { return l <= 0 ? 0 : l >= 64 ? ~Word{0} : (Word{1} << l) - 1; }

template <class K, class V>
struct Validator {
  using Map = HashMap<K, V>;
  using N = Ezurezez::detail::Nodes<K, V>;
  struct Pending {
    const Map* node;
    SubHashPath path;
  };
  std::vector<Pending> stack;

  // Checks the nodes depth first, a node before its children, the children in array order.
  Validity<K> run(const Map& root) {
    stack.push_back({&root, {}});
    while (!stack.empty()) {
      const Pending next = stack.back();
      stack.pop_back();
      if (std::optional<Error<K>> error = check(*next.node, next.path)) return Validity<K>::Invalid(std::move(*error), next.path);
    }
    return Validity<K>::Valid();
  }

  std::optional<Error<K>> check(const Map& t, const SubHashPath& path) {
    switch (t.kind()) {
      case Kind::Empty:
        return Error<K>::INV1_internal_Empty();
      case Kind::Leaf:
        return checkLeaf(t, path);
      case Kind::Collision:
        return checkCollision(t, path);
      case Kind::BitmapIndexed:
        return checkBitmapIndexed(t, path);
      case Kind::Full:
        return checkFull(t, path);
    }
    return std::nullopt;
  }

  static bool misplaced(Word h, const SubHashPath& path) { return (h & lowMask(path.lengthInBits)) != path.partialHash; }

  static std::optional<Error<K>> checkLeaf(const Map& t, const SubHashPath& path) {
    const auto& node = N::leaf(t);
    if (misplaced(node.hash, path)) return Error<K>::INV6_misplaced_hash(node.hash);
    if (Ezurezez::detail::keyHash(node.pair.key) != node.hash) return Error<K>::INV7_key_hash_mismatch(node.pair.key, node.hash);
    return std::nullopt;
  }

  static std::optional<Error<K>> checkCollision(const Map& t, const SubHashPath& path) {
    const Word h = N::collision(t).hash;
    const auto pairs = N::pairs(t);
    if (misplaced(h, path)) return Error<K>::INV6_misplaced_hash(h);
    if (pairs.size() < 2) return Error<K>::INV9_Collision_size(static_cast<Int>(pairs.size()));
    for (const auto& p : pairs) {
      if (Ezurezez::detail::keyHash(p.key) != h) return Error<K>::INV7_key_hash_mismatch(p.key, h);
    }
    for (const auto& p : pairs) {
      std::size_t equal = 0;
      for (const auto& q : pairs) equal += Ezurezez::detail::keyEq(q.key, p.key) ? 1 : 0;
      if (equal != 1) return Error<K>::INV10_Collision_duplicate_key(p.key, h);
    }
    return std::nullopt;
  }

  std::optional<Error<K>> checkBitmapIndexed(const Map& t, const SubHashPath& path) {
    const Word b = N::inner(t).bitmap;
    const Int n = N::inner(t).body.length;
    if ((b >> 32) != 0) return Error<K>::INV2_Bitmap_unexpected_1_bits(b);
    if (n < 1 || n >= 32) return Error<K>::INV3_bad_BitmapIndexed_size(n);
    if (platform::popCount(b) != n) return Error<K>::INV4_bitmap_array_size_mismatch(b, n);
    if (n == 1 && Ezurezez::detail::isLeafOrCollisionKind(N::children(t)[0].kind())) {
      return Error<K>::INV5_BitmapIndexed_invalid_single_subtree();
    }
    pushChildren(t, b, path);
    return std::nullopt;
  }

  std::optional<Error<K>> checkFull(const Map& t, const SubHashPath& path) {
    const Int n = N::inner(t).body.length;
    if (n != 32) return Error<K>::INV8_bad_Full_size(n);
    pushChildren(t, 0xffffffff, path);
    return std::nullopt;
  }

  // The children of an inner node whose bitmap matches its array, the first on top.
  void pushChildren(const Map& t, Word bitmap, const SubHashPath& path) {
    const auto children = N::children(t);
    std::size_t i = children.size();
    for (Int bit = 31; bit >= 0; --bit) {
      if (((bitmap >> bit) & 1) == 0) continue;
      const SubHashPath childPath{path.partialHash | shiftedOut(static_cast<Word>(bit), path.lengthInBits),
                                  platform::wrapAdd(path.lengthInBits, 5)};
      stack.push_back({&children[--i], childPath});
    }
  }
};

}  // namespace detail

// Valid, or Invalid with the first broken invariant and the path of its node. Keys are hashed
// with their Hashable record and compared with their Eq record; values are never looked at.
template <class K, class V>
Validity<K> valid(const HashMap<K, V>& m) {
  if (m.kind() == Kind::Empty) return Validity<K>::Valid();
  return detail::Validator<K, V>().run(m);
}

namespace detail {
void showSubHashPath(int d, const SubHashPath& path, std::string& out);
// The constructor name of a tag.
const char* errorName(std::uint8_t tag);
}  // namespace detail

}  // namespace Daru::VovoRuz::Ezurezez::Debug

template <>
struct platform::Show<Daru::VovoRuz::Ezurezez::Debug::SubHashPath>
    : platform::ShowDefaults<platform::Show<Daru::VovoRuz::Ezurezez::Debug::SubHashPath>, Daru::VovoRuz::Ezurezez::Debug::SubHashPath> {
  static void showsPrec(int d, const Daru::VovoRuz::Ezurezez::Debug::SubHashPath& path, std::string& out) {
    Daru::VovoRuz::Ezurezez::Debug::detail::showSubHashPath(d, path, out);
  }
};

// A constructor's name, then its fields at precedence 11: words unsigned, lengths signed, keys
// by the key's own printer.
template <class K>
  requires platform::IsShow<K>
struct platform::Show<Daru::VovoRuz::Ezurezez::Debug::Error<K>>
    : platform::ShowDefaults<platform::Show<Daru::VovoRuz::Ezurezez::Debug::Error<K>>, Daru::VovoRuz::Ezurezez::Debug::Error<K>> {
  using Error = Daru::VovoRuz::Ezurezez::Debug::Error<K>;
  static void showsPrec(int d, const Error& e, std::string& out) {
    const char* name = Daru::VovoRuz::Ezurezez::Debug::detail::errorName(static_cast<std::uint8_t>(e.tag()));
    if (!e.hasKey() && !e.hasWord() && !e.hasLength()) {
      out.append(name);
      return;
    }
    platform::showParen(d >= 11, out, [&] {
      out.append(name);
      if (e.hasKey()) {
        out.push_back(' ');
        platform::Show<K>::showsPrec(11, e.key(), out);
      }
      if (e.hasWord()) {
        out.push_back(' ');
        platform::showsUnsigned(e.word(), out);
      }
      if (e.hasLength()) {
        out.push_back(' ');
        platform::showsSigned(11, e.length(), out);
      }
    });
  }
};

template <class K>
  requires platform::IsShow<K>
struct platform::Show<Daru::VovoRuz::Ezurezez::Debug::Validity<K>>
    : platform::ShowDefaults<platform::Show<Daru::VovoRuz::Ezurezez::Debug::Validity<K>>,
                             Daru::VovoRuz::Ezurezez::Debug::Validity<K>> {
  static void showsPrec(int d, const Daru::VovoRuz::Ezurezez::Debug::Validity<K>& v, std::string& out) {
    if (v.isValid()) {
      out.append("Valid");
      return;
    }
    platform::showParen(d >= 11, out, [&] {
      out.append("Invalid ");
      platform::Show<Daru::VovoRuz::Ezurezez::Debug::Error<K>>::showsPrec(11, v.error(), out);
      out.push_back(' ');
      Daru::VovoRuz::Ezurezez::Debug::detail::showSubHashPath(11, v.path(), out);
    });
  }
};

// (<>) keeps the first Invalid; sconcat and mconcat stop at the first Invalid without walking
// the rest of the list.
template <class K>
struct platform::Semigroup<Daru::VovoRuz::Ezurezez::Debug::Validity<K>>
    : platform::SemigroupDefaults<platform::Semigroup<Daru::VovoRuz::Ezurezez::Debug::Validity<K>>,
                                  Daru::VovoRuz::Ezurezez::Debug::Validity<K>> {
  using Validity = Daru::VovoRuz::Ezurezez::Debug::Validity<K>;
  static Validity append(const Validity& a, const Validity& b) { return a.isValid() ? b : a; }
  static Validity sconcat(const NonEmpty<Validity>& xs) {
    if (!xs.head.isValid()) return xs.head;
    return platform::Monoid<Validity>::mconcat(xs.tail);
  }
};

template <class K>
struct platform::Monoid<Daru::VovoRuz::Ezurezez::Debug::Validity<K>>
    : platform::MonoidDefaults<platform::Monoid<Daru::VovoRuz::Ezurezez::Debug::Validity<K>>,
                               Daru::VovoRuz::Ezurezez::Debug::Validity<K>> {
  using Validity = Daru::VovoRuz::Ezurezez::Debug::Validity<K>;
  static Validity mempty() { return Validity::Valid(); }
  static Validity mconcat(const List<Validity>& xs) {
    for (const Validity& x : xs) {
      if (!x.isValid()) return x;
    }
    return Validity::Valid();
  }
};
