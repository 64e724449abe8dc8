#include "platform/ComApartment.h"

#include "platform/SystemLibrary.h"

#include <ole2.h>

namespace ui {

namespace {

// Whether this thread's COM apartment has started (it starts when first needed).
bool comStarted = false;

}  // namespace

void StartComApartment()
{
    static const auto f = SystemFunction<decltype(&::CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
    if (!comStarted && f) comStarted = SUCCEEDED(f(nullptr, COINIT_APARTMENTTHREADED));
}

ComApartment::ComApartment() = default;

ComApartment::~ComApartment()
{
    if (!comStarted) return;
    comStarted = false;
    if (const auto f = SystemFunction<decltype(&::CoUninitialize)>(L"ole32.dll", "CoUninitialize")) f();
}

}  // namespace ui
