// Builders of small types shared by the declshape tests.
#pragma once

#include <gtest/gtest.h>
#include <pthread.h>

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Declshape/Datatype.hpp"
#include "Declshape/Datatype/TyVarBndr.hpp"
#include "platform/TH/Ppr.hpp"
#include "platform/TH/Show.hpp"

namespace platform::th {
// Failures print types and binders in constructor syntax.
inline void PrintTo(const Type& type, std::ostream* os) { *os << platform::show(type); }
inline void PrintTo(const TyVarBndr<Unit>& binder, std::ostream* os) { *os << platform::show(binder); }
inline void PrintTo(const TyVarBndr<Specificity>& binder, std::ostream* os) { *os << platform::show(binder); }
inline void PrintTo(const Name& name, std::ostream* os) { *os << showName(name); }
}  // namespace platform::th

namespace declshape_test {

namespace D = Declshape::Datatype;
namespace B = Declshape::Datatype::TyVarBndr;
namespace th = platform::th;
using th::Name;
using th::Type;
using platform::Unit;
using platform::unit;

inline Name n(const std::string& text) { return th::mkName(text); }
inline Type var(const std::string& name) { return th::VarT{n(name)}; }
inline Type con(const std::string& name) { return th::ConT{n(name)}; }
inline Type app(Type f, Type x) { return th::AppT{std::move(f), std::move(x)}; }
inline Type app(Type f, Type x, Type y) { return app(app(std::move(f), std::move(x)), std::move(y)); }
inline Type arrow(Type a, Type b) { return app(app(th::ArrowT{}, std::move(a)), std::move(b)); }
inline Type sig(Type t, Type k) { return th::SigT{std::move(t), std::move(k)}; }
inline Type star() { return th::StarT{}; }

inline th::TyVarBndr<th::Specificity> plain(const std::string& name) { return B::plainTVSpecified(n(name)); }
inline th::TyVarBndr<th::Specificity> kinded(const std::string& name, Type kind) {
  return B::kindedTVSpecified(n(name), std::move(kind));
}
inline Type forall(std::vector<th::TyVarBndr<th::Specificity>> binders, th::Cxt context, Type body) {
  return th::ForallT{std::move(binders), std::move(context), std::move(body)};
}

// ---------------------------------------------------------------------------------------------
// Types nested deeper than a thread's stack allows for one frame per level

#if defined(__SANITIZE_ADDRESS__)
inline constexpr int deepNesting = 20'000;  // still far beyond 512 KiB at the sanitizer's frame sizes
#else
inline constexpr int deepNesting = 200'000;
#endif

// `argument -> argument -> … -> result`, with `depth` arrows.
inline Type deepArrows(int depth, const Type& argument, Type result) {
  for (int i = 0; i < depth; ++i) result = arrow(argument, std::move(result));
  return result;
}

// `head argument … argument`, with `depth` arguments.
inline Type deepApplications(int depth, Type head, const Type& argument) {
  for (int i = 0; i < depth; ++i) head = app(std::move(head), argument);
  return head;
}

// `wrap (wrap (… (wrap inner)))`, with `depth` applications of `wrap`.
inline Type deepNest(int depth, const Type& wrap, Type inner) {
  for (int i = 0; i < depth; ++i) inner = app(wrap, std::move(inner));
  return inner;
}

// Runs `work` on a new thread whose stack is `bytes` long, and waits for it.
inline void onThreadWithStack(std::size_t bytes, const std::function<void()>& work) {
  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, bytes), 0);
  pthread_t thread;
  const int created = pthread_create(
      &thread, &attributes,
      [](void* context) -> void* {
        (*static_cast<const std::function<void()>*>(context))();
        return nullptr;
      },
      const_cast<std::function<void()>*>(&work));
  pthread_attr_destroy(&attributes);
  ASSERT_EQ(created, 0);
  pthread_join(thread, nullptr);
}

// The walks under test run on a 512 KiB stack, which a frame per level would overflow within a
// few thousand levels. The tree's own equality and destruction still take a frame per level, so
// the deep types are built, compared and destroyed on a 1 GiB stack (mapped on demand).
inline void withLargeStack(const std::function<void()>& work) { onThreadWithStack(std::size_t{1} << 30, work); }
inline void withSmallStack(const std::function<void()>& work) { onThreadWithStack(std::size_t{512} << 10, work); }

inline std::vector<Name> names(std::initializer_list<const char*> texts) {
  std::vector<Name> result;
  for (const char* text : texts) result.push_back(n(text));
  return result;
}

}  // namespace declshape_test
