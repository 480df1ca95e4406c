/*
 * Describes data types and their constructors as values that can be listed, indexed, compared and
 * unpacked at run time. A DataType and a Constr are handles on shared immutable nodes, so a Constr
 * keeps its type description alive. Algebraic types hold their constructors from the start, while
 * the primitive kinds make one on demand for each value. The detail functions go the other way and
 * recover the primitive value from a Constr after checking its type.
 */
#include "platform/Reflection/Data.hpp"

#include <utility>

#include "platform/Error.hpp"
#include "platform/Text/Show.hpp"

namespace platform {

struct DataType::ConstrNode {
  Maybe<ConstrRep> rep;  // absent for a constructor of an abstract type
  std::string name;
  std::vector<std::string> fields;
  Lazy<Fixity> fixity;
};

struct DataType::Node {
  std::string name;
  Representation representation;
  // Left empty by the other factories. The vector is complete before the Node becomes const, so
  // pointers to its elements stay valid as long as the Node lives.
  std::vector<ConstrNode> constructors;  // of an algebraic type
};

namespace {

[[noreturn]] void raiseNotAlgebraic(const char* function, const std::string& typeName) {
  raise(std::string(function) + ": " + typeName + " is not an algebraic data type");
}

}  // namespace

DataType DataType::algebraic(std::string name, std::vector<ConstrSpec> constructors) {
  std::vector<ConstrNode> nodes;
  nodes.reserve(constructors.size());
  // Constructor indices start at 1 and follow declaration order; constr() subtracts 1 again to
  // reach the vector.
  Int index = 1;
  for (ConstrSpec& spec : constructors) {
    nodes.push_back(
        ConstrNode{ConstrRep(AlgConstr{index++}), std::move(spec.name), std::move(spec.fields), spec.fixity});
  }
  return DataType(std::make_shared<const Node>(Node{std::move(name), Representation::Algebraic, std::move(nodes)}));
}

DataType DataType::integral(std::string name) {
  return DataType(std::make_shared<const Node>(Node{std::move(name), Representation::Integral, {}}));
}

DataType DataType::floating(std::string name) {
  return DataType(std::make_shared<const Node>(Node{std::move(name), Representation::Floating, {}}));
}

DataType DataType::character(std::string name) {
  return DataType(std::make_shared<const Node>(Node{std::move(name), Representation::Character, {}}));
}

DataType DataType::abstract(std::string name) {
  return DataType(std::make_shared<const Node>(Node{std::move(name), Representation::Abstract, {}}));
}

const std::string& DataType::name() const noexcept { return node_->name; }

DataType::Representation DataType::representation() const noexcept { return node_->representation; }

std::vector<Constr> DataType::constructors() const {
  if (!isAlgebraic()) raiseNotAlgebraic("dataTypeConstrs", name());
  std::vector<Constr> all;
  all.reserve(node_->constructors.size());
  // The aliasing shared_ptr points at one element but shares ownership of the whole Node, so no
  // ConstrNode is copied and the element cannot outlive its vector.
  for (const ConstrNode& node : node_->constructors) all.push_back(Constr(node_, {node_, &node}));
  return all;
}

Constr DataType::constr(Int index) const {
  // isAlgebraic() has to be tested first, because maxConstrIndex() raises its own error for other
  // types. With three constructors the indices 1 to 3 pass, while 0 and 4 raise.
  if (!isAlgebraic() || index < 1 || index > maxConstrIndex()) {
    raise("indexConstr: " + name() + " has no constructor " + std::to_string(index));
  }
  return Constr(node_, {node_, &node_->constructors[static_cast<std::size_t>(index - 1)]});
}

Int DataType::maxConstrIndex() const {
  if (!isAlgebraic()) raiseNotAlgebraic("maxConstrIndex", name());
  return static_cast<Int>(node_->constructors.size());
}

// Checks that the type has the representation the value needs, then allocates a node that belongs
// to this constructor alone. The printed value serves as the constructor's name, so name() on the
// integer 42 gives "42". Two calls with one value yield different nodes, which is why equality
// compares rep and not pointers.
Constr DataType::primitiveConstr(Representation expected, ConstrRep rep, std::string printed) const {
  if (representation() != expected) raise("the data type " + name() + " has no constructor " + printed);
  return Constr(node_,
                std::make_shared<const ConstrNode>(ConstrNode{std::move(rep), std::move(printed), {}, Fixity::Prefix}));
}

Constr DataType::integralConstr(const Integer& value) const {
  return primitiveConstr(Representation::Integral, IntConstr{value}, value.get_str());
}

// The value is held as a rational whichever overload is called, while the name keeps the printed
// form of the argument's own type.
Constr DataType::floatingConstr(double value) const {
  return primitiveConstr(Representation::Floating, FloatConstr{doubleToRational(value)}, Show<double>::show(value));
}

Constr DataType::floatingConstr(float value) const {
  return primitiveConstr(Representation::Floating, FloatConstr{floatToRational(value)}, Show<float>::show(value));
}

Constr DataType::floatingConstr(const Rational& value) const {
  return primitiveConstr(Representation::Floating, FloatConstr{value}, Show<Rational>::show(value));
}

Constr DataType::characterConstr(char32_t value) const {
  return primitiveConstr(Representation::Character, CharConstr{value}, Show<char32_t>::show(value));
}

// With rep set to Nothing, rep() and index() raise on this constructor, and operator== falls back
// to comparing names.
Constr DataType::abstractConstr(std::string name, std::vector<std::string> fields, Lazy<Fixity> fixity) const {
  return Constr(node_, std::make_shared<const ConstrNode>(
                           ConstrNode{Nothing, std::move(name), std::move(fields), std::move(fixity)}));
}

const std::string& Constr::name() const noexcept { return node_->name; }

const std::vector<std::string>& Constr::fields() const noexcept { return node_->fields; }

Fixity Constr::fixity() const { return node_->fixity.force(); }

const ConstrRep& Constr::rep() const {
  if (!node_->rep) raiseNotAlgebraic("constrRep", type_->name);
  return *node_->rep;
}

Int Constr::index() const {
  // The pointer is null both when rep is absent and when it holds a primitive value, so both cases
  // end in the same error.
  const AlgConstr* algebraic = node_->rep ? std::get_if<AlgConstr>(&*node_->rep) : nullptr;
  if (algebraic == nullptr) raiseNotAlgebraic("constrIndex", type_->name);
  return algebraic->index;
}

// Types are compared by name, so constructors from two separately built descriptions of one type
// can be equal. When both have a rep it alone decides and the constructor names are ignored. When
// neither has one the names decide, and a mixed pair is unequal.
bool operator==(const Constr& a, const Constr& b) {
  if (a.type_->name != b.type_->name) return false;
  if (a.node_->rep && b.node_->rep) return *a.node_->rep == *b.node_->rep;
  return !a.node_->rep && !b.node_->rep && a.name() == b.name();
}

namespace detail {

void raiseNoSuchField() {
  raise("fromJust: Nothing", {CallSite{"fromJust", "platform", "platform.Data", "platform/Data", 369, 51, 369, 59}});
}

namespace {

// Compares the types before reading rep(), so a constructor of another type gets the gunfold
// error. The reference points into the node held by c, and the callers copy the value out before
// returning.
template <class Value>
const Value& primitiveValue(const Constr& c, const DataType& type) {
  const Value* value = c.dataType() == type ? std::get_if<Value>(&c.rep()) : nullptr;
  if (value == nullptr) raise("gunfold: constructor " + c.name() + " is not of type " + type.name());
  return *value;
}

}  // namespace

Integer integralOf(const Constr& c, const DataType& type) { return primitiveValue<IntConstr>(c, type).value; }

Rational floatingOf(const Constr& c, const DataType& type) { return primitiveValue<FloatConstr>(c, type).value; }

char32_t characterOf(const Constr& c, const DataType& type) { return primitiveValue<CharConstr>(c, type).value; }

// The function-local static is built on first use, which keeps it usable during the initialization
// of other statics, and the returned reference stays valid afterwards. The accessors below follow
// the same pattern.
const DataType& intDataType() {
  static const DataType type = DataType::integral("platform.Int.Int");
  return type;
}

const DataType& wordDataType() {
  static const DataType type = DataType::integral("platform.Int.Word");
  return type;
}

const DataType& integerDataType() {
  static const DataType type = DataType::integral("platform.Integer.Integer");
  return type;
}

// Uses the floating representation, so floatingConstr accepts this type and integralConstr raises
// on it.
const DataType& rationalDataType() {
  static const DataType type = DataType::floating("platform.Integer.Rational");
  return type;
}

const DataType& doubleDataType() {
  static const DataType type = DataType::floating("platform.Prim.Double");
  return type;
}

const DataType& floatDataType() {
  static const DataType type = DataType::floating("platform.Prim.Float");
  return type;
}

const DataType& charDataType() {
  static const DataType type = DataType::character("platform.Prim.Char");
  return type;
}

}  // namespace detail

}  // namespace platform
