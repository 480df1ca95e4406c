// The well-scoped order of free variables, and quantification over it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "Declshape/Datatype.hpp"
#include "Declshape/Datatype/TyVarBndr.hpp"
#include "platform/DeepRecursion.hpp"

namespace Declshape::Datatype {

namespace {

using th::Overloaded;
using KindSignatures = std::map<Name, Kind>;

KindSignatures kindSignatures(const Type& type);

// Joins `right` into `left`; on a name found in both, the left (earlier) entry wins. The smaller
// map's entries are the ones moved, so joining up a long chain of types stays near linear.
void joinInto(KindSignatures& left, KindSignatures right) {
  if (left.size() >= right.size()) {
    left.merge(right);
    return;
  }
  right.swap(left);
  for (auto& [name, kind] : right) left.insert_or_assign(name, std::move(kind));
}

KindSignatures joined(const Type& first, const Type& second) {
  KindSignatures signatures = kindSignatures(first);
  joinInto(signatures, kindSignatures(second));
  return signatures;
}

template <class Flag>
void forgetBinders(KindSignatures& signatures, const std::vector<th::TyVarBndr<Flag>>& binders) {
  for (const auto& binder : binders) signatures.erase(TyVarBndr::tvName(binder));
}

// The kind each variable is given by a signature (`SigT` of the variable) in the type, outside
// the foralls that bind it. Kinds written on forall binders are not signatures. Each level goes
// through `withStackRoom`, so the depth of a type does not limit the walk.
KindSignatures kindSignatures(const Type& type) {
  return platform::withStackRoom([&] {
    return std::visit(Overloaded{
                          [](const th::SigT& sig) {
                            if (const auto* var = sig.type.get_if<th::VarT>()) {
                              KindSignatures signatures = kindSignatures(sig.kind);
                              signatures.insert_or_assign(var->name, sig.kind);
                              return signatures;
                            }
                            return joined(sig.type, sig.kind);
                          },
                          [](const th::AppT& app) { return joined(app.function, app.argument); },
                          [](const th::AppKindT& app) { return joined(app.type, app.kind); },
                          [](const th::ForallT& forall) {
                            KindSignatures signatures;
                            for (const Pred& predicate : forall.context) {
                              joinInto(signatures, kindSignatures(predicate));
                            }
                            joinInto(signatures, kindSignatures(forall.body));
                            forgetBinders(signatures, forall.binders);
                            return signatures;
                          },
                          [](const th::ForallVisT& forall) {
                            KindSignatures signatures = kindSignatures(forall.body);
                            forgetBinders(signatures, forall.binders);
                            return signatures;
                          },
                          [](const th::ImplicitParamT& param) { return kindSignatures(param.type); },
                          [](const auto&) { return KindSignatures(); },
                      },
                      type.variant());
  });
}

// A list that grows by insertions anywhere and tells in constant time which of two of its
// elements comes first. Each element carries a label, and labels increase along the list. An
// insertion takes the middle of the gap between its neighbours' labels; where there is no gap,
// the labels of the smallest aligned range of labels around the insertion point that is sparse
// enough are first spread out evenly over it (list labelling for order maintenance: amortised
// O(log n) per insertion). Elements are numbered in the order they are inserted, from 1; 0 is
// the head, before all of them.
class OrderedList {
 public:
  using Element = std::size_t;
  static constexpr Element head = 0;

  // The new element, placed after `element`, or last.
  Element insertAfter(Element element);
  Element insertBefore(Element element) { return insertAfter(previous_[element]); }
  Element append() { return insertAfter(last_); }

  bool precedes(Element first, Element second) const { return labels_[first] < labels_[second]; }
  // The element after `element`, or `head` after the last one.
  Element next(Element element) const { return next_[element]; }

 private:
  using Label = std::uint64_t;
  static constexpr int labelBits = 63;
  static constexpr Label labelEnd = Label{1} << labelBits;
  // A range of 2^bits labels is sparse enough to spread out when it holds at most
  // (2 / density)^bits elements; the whole range of labels holds that many for any list that
  // fits in memory.
  static constexpr double density = 1.3;

  Label labelAfter(Element element) const { return next_[element] == head ? labelEnd : labels_[next_[element]]; }
  // Spreads out labels so that there is a free label between `element` and the next one.
  void makeRoomAfter(Element element);

  std::vector<Label> labels_{0};
  std::vector<Element> next_{head};
  std::vector<Element> previous_{head};
  Element last_ = head;
};

OrderedList::Element OrderedList::insertAfter(Element element) {
  if (labelAfter(element) - labels_[element] < 2) makeRoomAfter(element);
  const Element inserted = labels_.size();
  const Label after = labelAfter(element);
  labels_.push_back(labels_[element] + (after - labels_[element]) / 2);
  next_.push_back(next_[element]);
  previous_.push_back(element);
  if (next_[element] == head) {
    last_ = inserted;
  } else {
    previous_[next_[element]] = inserted;
  }
  next_[element] = inserted;
  return inserted;
}

void OrderedList::makeRoomAfter(Element element) {
  // The range grows around `element` one bit at a time; `first`..`last` are the elements in it,
  // `count` them and the one to insert.
  Element first = element;
  Element last = element;
  Label count = 2;
  for (int bits = 1;; ++bits) {
    const Label size = Label{1} << bits;
    const Label base = labels_[element] & ~(size - 1);
    while (first != head && labels_[previous_[first]] >= base) {
      first = previous_[first];
      ++count;
    }
    while (next_[last] != head && labels_[next_[last]] - base < size) {
      last = next_[last];
      ++count;
    }
    if (bits < labelBits && static_cast<double>(count) > std::pow(2 / density, bits)) continue;
    // Even spacing, with one step more after `element` for the element to insert.
    const Label step = size / count;
    Label label = base;
    for (Element at = first;; at = next_[at]) {
      labels_[at] = label;
      label += at == element ? 2 * step : step;
      if (at == last) return;
    }
  }
}

// Orders the names so that each comes after the variables of its kind signature; a name moves
// forward only as far as that requires, so the order is otherwise kept.
//
// Placed one by one in the given order, a name goes just before the first name already placed
// whose kind mentions it, or last when there is none. (This is the specified insertion into the
// placed names held last first, each beside the variables of its own kind and of the kinds of
// every name before it: those sets grow along the final order, so the names whose set holds the
// new one are exactly those from the first one whose kind mentions it onwards.)
std::vector<Name> scopedSort(const std::vector<Name>& names, const KindSignatures& signatures) {
  std::map<Name, std::size_t> indexOf;
  for (std::size_t i = 0; i < names.size(); ++i) indexOf.emplace(names[i], i);
  // For each name, the names placed before it whose kinds mention it.
  std::vector<std::vector<std::size_t>> mentionedBy(names.size());
  // The name at index i is the element i + 1.
  OrderedList order;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::vector<std::size_t>& users = mentionedBy[i];
    if (users.empty()) {
      order.append();
    } else {
      std::size_t firstUser = users.front();
      for (const std::size_t user : users) {
        if (order.precedes(user + 1, firstUser + 1)) firstUser = user;
      }
      order.insertBefore(firstUser + 1);
    }
    if (const auto signature = signatures.find(names[i]); signature != signatures.end()) {
      for (const Name& variable : freeVariables(signature->second)) {
        const auto later = indexOf.find(variable);
        if (later != indexOf.end() && later->second > i) mentionedBy[later->second].push_back(i);
      }
    }
  }
  std::vector<Name> sorted;
  sorted.reserve(names.size());
  for (OrderedList::Element at = order.next(OrderedList::head); at != OrderedList::head; at = order.next(at)) {
    sorted.push_back(names[at - 1]);
  }
  return sorted;
}

}  // namespace

std::vector<th::TyVarBndr<Unit>> freeVariablesWellScoped(const std::vector<Type>& types) {
  KindSignatures signatures;
  for (const Type& type : types) joinInto(signatures, kindSignatures(type));
  std::vector<th::TyVarBndr<Unit>> binders;
  for (const Name& name : scopedSort(freeVariables(types), signatures)) {
    const auto signature = signatures.find(name);
    if (signature == signatures.end()) {
      binders.push_back(TyVarBndr::plainTVInvis(name));
    } else {
      binders.push_back(TyVarBndr::kindedTVInvis(name, signature->second));
    }
  }
  return binders;
}

Type quantifyType(const Type& type) {
  std::vector<th::TyVarBndr<Specificity>> binders = TyVarBndr::changeTVFlags(th::SpecifiedSpec, freeVariablesWellScoped({type}));
  if (binders.empty()) return type;
  if (const auto* forall = type.get_if<th::ForallT>()) {
    binders.insert(binders.end(), forall->binders.begin(), forall->binders.end());
    return th::ForallT{std::move(binders), forall->context, forall->body};
  }
  return th::ForallT{std::move(binders), {}, type};
}

}  // namespace Declshape::Datatype
