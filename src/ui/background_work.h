// Work that takes a while (reading a large program, writing an export) done
// on a thread of its own while the window's event loop goes on: the window
// keeps painting and takes events, and the caller gets the result as if the
// work had run in place. The caller keeps the window from starting anything
// that touches what the work reads until it returns.
#pragma once

#include <QEventLoop>
#include <QMetaObject>
#include <exception>
#include <optional>
#include <thread>
#include <utility>

template <typename Work>
auto WhileWindowGoesOn(Work work) -> decltype(work()) {
  using Result = decltype(work());
  std::optional<Result> result;
  std::exception_ptr error;
  QEventLoop loop;
  std::thread worker([&] {
    try {
      result.emplace(work());
    } catch (...) {
      error = std::current_exception();
    }
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  worker.join();
  if (error) std::rethrow_exception(error);
  return std::move(*result);
}
