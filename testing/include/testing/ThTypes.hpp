// Short builders of syntax-tree types for tests of the compile-time libraries, and printing of
// types and names in failure messages.
#pragma once

#include <ostream>
#include <string>
#include <utility>

#include "platform/TH/Ppr.hpp"
#include "platform/TH/Show.hpp"

namespace platform::th {
// Failures print types in constructor syntax.
inline void PrintTo(const Type& type, std::ostream* os) { *os << platform::show(type); }
inline void PrintTo(const Name& name, std::ostream* os) { *os << showName(name); }
}  // namespace platform::th

namespace testing_support::th_types {

using platform::th::Name;
using platform::th::Type;

inline Name n(const std::string& text) { return platform::th::mkName(text); }
inline Type var(const std::string& name) { return platform::th::VarT{n(name)}; }
inline Type con(const std::string& name) { return platform::th::ConT{n(name)}; }
inline Type app(Type f, Type x) { return platform::th::AppT{std::move(f), std::move(x)}; }
inline Type app(Type f, Type x, Type y) { return app(app(std::move(f), std::move(x)), std::move(y)); }
inline Type arrow(Type a, Type b) { return app(app(platform::th::ArrowT{}, std::move(a)), std::move(b)); }
inline Type sig(Type t, Type k) { return platform::th::SigT{std::move(t), std::move(k)}; }
inline Type star() { return platform::th::StarT{}; }

}  // namespace testing_support::th_types
