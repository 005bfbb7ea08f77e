// Control flow of COM methods.
#pragma once

#include <utility>

#include "plotra/com.h"

#define RETURN_IF_FAILED(call)                                              \
  do {                                                                      \
    if (const HRESULT failure_ = (call); FAILED(failure_)) return failure_; \
  } while (false)

/// Answers E_POINTER when any of the arguments is null.
#define RETURN_IF_NULL(...)                             \
  do {                                                  \
    if (::quor::AnyNull(__VA_ARGS__)) return E_POINTER; \
  } while (false)

/// Closes the function-try-block of a COM method that can throw.
#define CATCH_RETURN()             \
  catch (...) {                    \
    return ::quor::CaughtResult(); \
  }

namespace quor {

template <class... Pointers>
constexpr bool AnyNull(const Pointers&... pointers) {
  return (!pointers || ...);
}

/// The exception being handled, as E_OUTOFMEMORY or E_FAIL.
HRESULT CaughtResult() noexcept;

constexpr VARIANT_BOOL ToVariantBool(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

/// The result of a row of steps: the first failure, if there is one.
class FirstFailure {
 public:
  bool Ok() const { return SUCCEEDED(result_); }
  HRESULT Result() const { return result_; }
  void Check(HRESULT result) {
    if (Ok() && FAILED(result)) result_ = result;
  }

 protected:
  /// The steps fail from the start when what they work on is null.
  explicit FirstFailure(const void* target) : result_(target ? S_OK : E_POINTER) {}

 private:
  HRESULT result_;
};

/// Runs an action on every way out of a scope: `const ScopeExit restore{[&] { ... }};`
template <class Action>
class [[nodiscard]] ScopeExit {
 public:
  explicit ScopeExit(Action action) : action_(std::move(action)) {}
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;
  ~ScopeExit() { action_(); }

 private:
  Action action_;
};

}  // namespace quor
