/*
 * Requests repeated while held merge into one waiting close, released once.
 */
#include "app/CloseGate.h"

bool TCloseGate::Ask()
{
    if (!Holding()) return true;
    waiting_ = true;
    return false;
}

bool TCloseGate::TakeDue()
{
    if (!waiting_ || Holding()) return false;
    waiting_ = false;
    return true;
}
