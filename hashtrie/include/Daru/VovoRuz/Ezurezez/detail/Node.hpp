// The trie's node kinds, the pair type, and the node handle `HashMap`.
//
// A node is one allocation: its count and kind, its fields, and for `BitmapIndexed`, `Full`
// and `Collision` its array inline after them, so a level of the trie costs one pointer hop.
// The handle carries the node's kind beside its address. `Empty` is the null node: every
// empty map is the same object. The public accessors of
// `HashMap` hand the inline arrays out as `Array` handles that keep the node alive.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>

#include "Daru/VovoRuz/Ezurezez/Array.hpp"
#include "platform/DeepRecursion.hpp"
#include "platform/Interfaces/Eq.hpp"
#include "platform/Interfaces/Hashable.hpp"
#include "platform/Hkt.hpp"
#include "platform/Int.hpp"
#include "platform/Lazy.hpp"

namespace Daru::VovoRuz::Ezurezez {

using platform::Int;
using platform::Lazy;
using platform::Word;

// The five node kinds in their declared order; the value is the kind's 1-based number.
enum class Kind : std::uint8_t { Empty = 1, BitmapIndexed = 2, Leaf = 3, Full = 4, Collision = 5 };

// The pair `L key value`: an evaluated key and a value that may be deferred.
template <class K, class V>
struct Leaf {
  using key_type = K;
  using mapped_type = V;
  K key;
  Lazy<V> value;
};

// `L`: the pair of a key and a value.
template <class K, class V>
Leaf<K, V> L(K key, Lazy<V> value) {
  return Leaf<K, V>{std::move(key), std::move(value)};
}

template <class K, class V>
class HashMap;

namespace detail {

using Array::detail::Body;
using Array::detail::Counted;
using Array::detail::Sink;

[[noreturn]] void raiseWrongNode(const char* field);
[[noreturn]] void raiseMalformedNode(const char* constructor);

constexpr std::uint8_t kindByte(Kind kind) noexcept { return static_cast<std::uint8_t>(kind); }
constexpr bool isLeafOrCollisionKind(Kind kind) noexcept { return kind == Kind::Leaf || kind == Kind::Collision; }
// BitmapIndexed and Full: the even kind numbers.
constexpr bool isInnerKind(Kind kind) noexcept { return (static_cast<std::uint8_t>(kind) & 1) == 0; }

template <class K, class V>
struct LeafNode : Counted {
  LeafNode(Word h, Leaf<K, V> p) : Counted(kindByte(Kind::Leaf)), hash(h), pair(std::move(p)) {}
  Word hash;
  Leaf<K, V> pair;
};

// BitmapIndexed and Full nodes share one layout, so that a walk steps through both alike; a Full
// node's bitmap is 0xffffffff, its child for fragment f at position f.
template <class K, class V>
struct InnerNode : Counted {
  InnerNode(Kind kind, Word b) noexcept : Counted(kindByte(kind)), bitmap(b) {}
  Word bitmap;
  Body<HashMap<K, V>> body;
};

template <class K, class V>
struct CollisionNode : Counted {
  explicit CollisionNode(Word h) noexcept : Counted(kindByte(Kind::Collision)), hash(h) {}
  Word hash;
  Body<Leaf<K, V>> body;
};

template <class K, class V>
void destroyNode(const Counted* node) noexcept;

template <class K, class V>
struct Nodes;

}  // namespace detail

// A persistent map from keys to lazy values: the handle of a trie node. Copying shares the
// node; `Empty` is the null node.
template <class K, class V>
class HashMap {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = V;
  using Pair = Ezurezez::Leaf<K, V>;

  // The empty map.
  HashMap() noexcept = default;
  // Counted by hand rather than through platform::Shared: the handle is the node's address with
  // its kind in the low bits, and the last reference goes to `destroyNode`, which nests the
  // destruction of inner nodes up to a fixed depth (measured faster here than the stack check
  // of `platform::DeleteNested`).
  HashMap(const HashMap& other) noexcept : tagged_(other.tagged_) {
    if (const detail::Counted* n = node()) platform::retainReference(*n);
  }
  HashMap(HashMap&& other) noexcept : tagged_(std::exchange(other.tagged_, emptyTag)) {}
  HashMap& operator=(HashMap other) noexcept {
    std::swap(tagged_, other.tagged_);
    return *this;
  }
  ~HashMap() {
    const detail::Counted* n = node();
    if (n && platform::dropReference(*n)) detail::destroyNode<K, V>(n);
  }

  Kind kind() const noexcept { return static_cast<Kind>(tagged_ & kindBits); }

  // The fields of a node, for code that reads nodes directly. Asking a node for a field its
  // kind does not have raises platform::ErrorCall.
  Word bitmap() const;                     // BitmapIndexed
  Array::Array<HashMap> children() const;  // BitmapIndexed, Full
  Word hash() const;                       // Leaf, Collision
  const Pair& pair() const;                // Leaf
  Array::Array<Pair> pairs() const;        // Collision

  // The constructors, in declared order, with their fields in declared order. `BitmapIndexed`
  // needs popcount(bitmap) children and a bitmap within the low 32 bits, `Full` exactly 32
  // children; otherwise they raise platform::ErrorCall (a walk must never index past an array).
  // The other invariants are the caller's to keep.
  static HashMap Empty() noexcept { return HashMap(); }
  static HashMap BitmapIndexed(Word bitmap, const Array::Array<HashMap>& children);
  static HashMap Leaf(Word hash, K key, Lazy<V> value);
  static HashMap Full(const Array::Array<HashMap>& children);
  static HashMap Collision(Word hash, const Array::Array<Pair>& pairs);

  // True when both are the same node.
  friend bool ptrEq(const HashMap& a, const HashMap& b) noexcept { return a.tagged_ == b.tagged_; }

 private:
  friend struct detail::Nodes<K, V>;
  // The node's address with its kind in the low bits (nodes are at least 8-byte aligned), so
  // that a walk knows a child's kind before it reads the child; the empty map is the null
  // address tagged Empty.
  static constexpr std::uintptr_t kindBits = 7;
  static constexpr std::uintptr_t emptyTag = static_cast<std::uintptr_t>(Kind::Empty);

  explicit HashMap(const detail::Counted* adopted) noexcept
      : tagged_(reinterpret_cast<std::uintptr_t>(adopted) | adopted->kind) {}
  const detail::Counted* node() const noexcept { return reinterpret_cast<const detail::Counted*>(tagged_ & ~kindBits); }

  std::uintptr_t tagged_ = emptyTag;
};

// The tags of HashMap: `HashMap_<K>` with the key type fixed, for the interfaces over values
// (Functor, Foldable, Traversable); `HashMap_<>` with both open, for those over keys and values
// (Bifoldable).
template <class... Fixed>
struct HashMap_;

template <class K>
struct HashMap_<K> {
  template <class V>
  using apply = HashMap<K, V>;
  template <class FA>
  using arg = typename FA::mapped_type;
};

template <>
struct HashMap_<> {
  template <class K, class V>
  using apply = HashMap<K, V>;
  template <class FAB>
  using arg1 = typename FAB::key_type;
  template <class FAB>
  using arg2 = typename FAB::mapped_type;
};

namespace detail {

// Node access and node building for the walks. Accessors require the named kind; builders
// construct the node's array inline through `fill(Sink&)`, which must build exactly the count
// given.
template <class K, class V>
struct Nodes {
  using Map = HashMap<K, V>;
  using Pair = Leaf<K, V>;
  using LeafN = LeafNode<K, V>;
  using InnerN = InnerNode<K, V>;
  using CollisionN = CollisionNode<K, V>;

  static const LeafN& leaf(const Map& m) noexcept { return *static_cast<const LeafN*>(m.node()); }
  // A BitmapIndexed or Full node.
  static const InnerN& inner(const Map& m) noexcept { return *static_cast<const InnerN*>(m.node()); }
  static const CollisionN& collision(const Map& m) noexcept { return *static_cast<const CollisionN*>(m.node()); }

  // The children of a BitmapIndexed or Full node, and the pairs of a Collision node.
  static std::span<const Map> children(const Map& m) noexcept {
    const Body<Map>& body = inner(m).body;
    return {body.elements(), static_cast<std::size_t>(body.length)};
  }
  static std::span<const Pair> pairs(const Map& m) noexcept {
    const Body<Pair>& body = collision(m).body;
    return {body.elements(), static_cast<std::size_t>(body.length)};
  }
  // The hash word stored in a Leaf or Collision node.
  static Word storedHash(const Map& m) noexcept {
    return m.kind() == Kind::Leaf ? leaf(m).hash : collision(m).hash;
  }

  // The children of a node the caller built itself and has not handed out (in-place building).
  static std::span<Map> ownChildren(const Map& m) noexcept {
    Body<Map>& body = const_cast<InnerN&>(inner(m)).body;
    return {body.elements(), static_cast<std::size_t>(body.length)};
  }

  // Puts x at position i of the children of a BitmapIndexed node the caller built itself with
  // room for one more child, moving the later ones up, and sets its bitmap.
  static void insertOwnChild(const Map& m, Word bitmap, Int i, Map x) noexcept {
    InnerN& node = const_cast<InnerN&>(inner(m));
    Map* const elements = node.body.elements();
    const Int n = node.body.length;
    if (i == n) {
      ::new (static_cast<void*>(elements + n)) Map(std::move(x));
    } else {
      ::new (static_cast<void*>(elements + n)) Map(std::move(elements[n - 1]));
      std::move_backward(elements + i, elements + n - 1, elements + n);
      elements[i] = std::move(x);
    }
    node.body.length = n + 1;
    node.bitmap = bitmap;
  }

  static Map makeLeaf(Word h, Pair p) { return Map(new LeafN(h, std::move(p))); }
  static Map makeLeaf(Word h, K k, Lazy<V> v) { return makeLeaf(h, Pair{std::move(k), std::move(v)}); }

  // A BitmapIndexed node with room for n children; `fill` may build fewer (a build leaves room
  // to grow into).
  template <class Fill>
  static Map makeBitmapIndexed(Word bitmap, Int n, Fill&& fill) {
    return Map(Array::detail::allocateOwner<InnerN, Map>(n, std::forward<Fill>(fill), Kind::BitmapIndexed, bitmap));
  }
  template <class Fill>
  static Map makeFull(Fill&& fill) {
    return Map(Array::detail::allocateOwner<InnerN, Map>(32, std::forward<Fill>(fill), Kind::Full, Word{0xffffffff}));
  }
  // `Full` when the bitmap is 0xffffffff (then n is 32), else `BitmapIndexed`.
  template <class Fill>
  static Map makeBitmapIndexedOrFull(Word bitmap, Int n, Fill&& fill) {
    if (bitmap == 0xffffffffu) return makeFull(std::forward<Fill>(fill));
    return makeBitmapIndexed(bitmap, n, std::forward<Fill>(fill));
  }
  template <class Fill>
  static Map makeCollision(Word h, Int n, Fill&& fill) {
    return Map(Array::detail::allocateOwner<CollisionN, Pair>(n, std::forward<Fill>(fill), h));
  }

  // Node arrays built from a span: a copy, and a copy with position i replaced.
  static auto copying(std::span<const Map> from) {
    return [from](Sink<Map>& out) { out.pushRange(from.data(), static_cast<Int>(from.size())); };
  }
  template <class T>
  static auto replacing(std::span<const T> from, Int i, T x) {
    return [from, i, x = std::move(x)](Sink<T>& out) mutable {
      out.pushRange(from.data(), i);
      out.push(std::move(x));
      out.pushRange(from.data() + i + 1, static_cast<Int>(from.size()) - i - 1);
    };
  }
  template <class T>
  static auto inserting(std::span<const T> from, Int i, T x) {
    return [from, i, x = std::move(x)](Sink<T>& out) mutable {
      out.pushRange(from.data(), i);
      out.push(std::move(x));
      out.pushRange(from.data() + i, static_cast<Int>(from.size()) - i);
    };
  }
  // As inserting, moving the elements out of an array the caller alone holds.
  template <class T>
  static auto insertingMoved(std::span<T> from, Int i, T x) {
    return [from, i, x = std::move(x)](Sink<T>& out) mutable {
      for (Int j = 0; j < i; ++j) out.push(std::move(from[static_cast<std::size_t>(j)]));
      out.push(std::move(x));
      for (std::size_t j = static_cast<std::size_t>(i); j < from.size(); ++j) out.push(std::move(from[j]));
    };
  }
  template <class T>
  static auto deleting(std::span<const T> from, Int i) {
    return [from, i](Sink<T>& out) {
      out.pushRange(from.data(), i);
      out.pushRange(from.data() + i + 1, static_cast<Int>(from.size()) - i - 1);
    };
  }
  template <class T>
  static auto appending(std::span<const T> from, T x) {
    return [from, x = std::move(x)](Sink<T>& out) mutable {
      out.pushRange(from.data(), static_cast<Int>(from.size()));
      out.push(std::move(x));
    };
  }
};

// The inner-node destructions running nested on this thread's stack, and how many may.
inline constinit thread_local int nestedInnerDestructions = 0;
inline constexpr int maxNestedInnerDestructions = 16;

// Destroys a node whose last reference is gone. An inner node frees its children, and so on
// down: up to 16 levels nest directly (every trie the operations build is at most 13 deep), and
// a deeper one goes through the platform's queued release, which destroys the nodes it frees one
// after another instead of nested, so a trie built deeper by hand is freed in a loop. Leaf and
// Collision nodes hold no nodes and are freed at once.
template <class K, class V>
void destroyNode(const Counted* node) noexcept {
  using N = Nodes<K, V>;
  auto* mutableNode = const_cast<Counted*>(node);
  switch (static_cast<Kind>(node->kind)) {
    case Kind::Leaf:
      delete static_cast<typename N::LeafN*>(mutableNode);
      break;
    case Kind::BitmapIndexed:
    case Kind::Full: {
      auto* inner = static_cast<typename N::InnerN*>(mutableNode);
      auto destroyInner = [](void* n) noexcept {
        Array::detail::destroyOwner<typename N::InnerN, typename N::Map>(static_cast<typename N::InnerN*>(n));
      };
      if (nestedInnerDestructions < maxNestedInnerDestructions) {
        ++nestedInnerDestructions;
        destroyInner(inner);
        --nestedInnerDestructions;
      } else {
        platform::releaseLastReference(inner, destroyInner);
      }
      break;
    }
    case Kind::Collision:
      Array::detail::destroyOwner<typename N::CollisionN, typename N::Pair>(
          static_cast<typename N::CollisionN*>(mutableNode));
      break;
    case Kind::Empty:
      break;
  }
}

// The bitmap of an inner node; a Full node's is 0xffffffff.
template <class K, class V>
Word bitmapOf(const HashMap<K, V>& inner) noexcept {
  return Nodes<K, V>::inner(inner).bitmap;
}

// The elements of an array, all of which must be written.
template <class T>
std::span<const T> writtenElements(const Array::Array<T>& a) {
  const auto& h = Array::detail::Access::handle(a);
  for (Int i = 0; i < h.length(); ++i) {
    if (h.isUnset(i)) Array::undefinedElem();
  }
  return {h.elements(), static_cast<std::size_t>(h.length())};
}

// An Array handle on a node's inline array.
template <class T>
Array::Array<T> shareArray(const Counted* owner, const Body<T>& body) {
  return Array::detail::Access::array(Array::detail::Handle<T>::share(owner, const_cast<Body<T>*>(&body)));
}

// The key equality and the hash word: the one place where the trie calls the key's records.
template <class K>
bool keyEq(const K& a, const K& b) {
  return platform::Eq<K>::eq(a, b);
}
template <class K>
Word keyHash(const K& k) {
  return static_cast<Word>(platform::hash(k));
}

// The 5-bit fragment at shift s and its bit. Valid tries never pass a shift above 60; a trie
// built deeper by hand gets fragment 0 there (every bit shifted out), never an undefined shift.
constexpr Int fragment(Word h, Int s) noexcept { return s < 64 ? static_cast<Int>((h >> s) & 0x1f) : 0; }
constexpr Word bitOf(Word h, Int s) noexcept { return Word{1} << fragment(h, s); }

constexpr Int positionOf(Word bitmap, Word bit) noexcept { return platform::popCount(bitmap & (bit - 1)); }

}  // namespace detail

}  // namespace Daru::VovoRuz::Ezurezez

// Nodes hold their child and pair arrays inline.
template <class K, class V>
struct platform::arraystorage::InlineOwner<Daru::VovoRuz::Ezurezez::HashMap<K, V>> {
  static void destroy(const Counted* owner) noexcept { Daru::VovoRuz::Ezurezez::detail::destroyNode<K, V>(owner); }
};
template <class K, class V>
struct platform::arraystorage::InlineOwner<Daru::VovoRuz::Ezurezez::Leaf<K, V>> {
  static void destroy(const Counted* owner) noexcept { Daru::VovoRuz::Ezurezez::detail::destroyNode<K, V>(owner); }
};

namespace Daru::VovoRuz::Ezurezez {

template <class K, class V>
Word HashMap<K, V>::bitmap() const {
  if (kind() != Kind::BitmapIndexed) detail::raiseWrongNode("bitmap");
  return detail::Nodes<K, V>::inner(*this).bitmap;
}

template <class K, class V>
Array::Array<HashMap<K, V>> HashMap<K, V>::children() const {
  using N = detail::Nodes<K, V>;
  if (detail::isInnerKind(kind())) return detail::shareArray(node(), N::inner(*this).body);
  detail::raiseWrongNode("children");
}

template <class K, class V>
Word HashMap<K, V>::hash() const {
  if (kind() != Kind::Leaf && kind() != Kind::Collision) detail::raiseWrongNode("hash");
  return detail::Nodes<K, V>::storedHash(*this);
}

template <class K, class V>
auto HashMap<K, V>::pair() const -> const Pair& {
  if (kind() != Kind::Leaf) detail::raiseWrongNode("pair");
  return detail::Nodes<K, V>::leaf(*this).pair;
}

template <class K, class V>
auto HashMap<K, V>::pairs() const -> Array::Array<Pair> {
  if (kind() != Kind::Collision) detail::raiseWrongNode("pairs");
  return detail::shareArray(node(), detail::Nodes<K, V>::collision(*this).body);
}

template <class K, class V>
HashMap<K, V> HashMap<K, V>::BitmapIndexed(Word bitmap, const Array::Array<HashMap>& children) {
  const auto elements = detail::writtenElements(children);
  if ((bitmap >> 32) != 0 || platform::popCount(bitmap) != static_cast<Int>(elements.size())) {
    detail::raiseMalformedNode("BitmapIndexed");
  }
  return detail::Nodes<K, V>::makeBitmapIndexed(bitmap, platform::popCount(bitmap), detail::Nodes<K, V>::copying(elements));
}

template <class K, class V>
HashMap<K, V> HashMap<K, V>::Leaf(Word hash, K key, Lazy<V> value) {
  return detail::Nodes<K, V>::makeLeaf(hash, std::move(key), std::move(value));
}

template <class K, class V>
HashMap<K, V> HashMap<K, V>::Full(const Array::Array<HashMap>& children) {
  const auto elements = detail::writtenElements(children);
  if (elements.size() != 32) detail::raiseMalformedNode("Full");
  return detail::Nodes<K, V>::makeFull(detail::Nodes<K, V>::copying(elements));
}

template <class K, class V>
HashMap<K, V> HashMap<K, V>::Collision(Word hash, const Array::Array<Pair>& pairs) {
  const auto elements = detail::writtenElements(pairs);
  return detail::Nodes<K, V>::makeCollision(hash, static_cast<Int>(elements.size()), [&](Array::detail::Sink<Pair>& out) {
    out.pushRange(elements.data(), static_cast<Int>(elements.size()));
  });
}

}  // namespace Daru::VovoRuz::Ezurezez

template <class K, class V>
struct platform::TagOfImpl<Daru::VovoRuz::Ezurezez::HashMap<K, V>> {
  using type = Daru::VovoRuz::Ezurezez::HashMap_<K>;
};

template <class K, class V>
struct platform::Tag2OfImpl<Daru::VovoRuz::Ezurezez::HashMap<K, V>> {
  using type = Daru::VovoRuz::Ezurezez::HashMap_<>;
};
