#include "platform/SystemPages.h"

#include <windows.h>

#include "db/BigBlock.h"

void FetchPages(void* at, size_t bytes)
{
    if (at && bytes > 0 && VirtualLock(at, bytes)) VirtualUnlock(at, bytes);
}

void UseSystemPages() { SetPagesAhead(FetchPages); }
