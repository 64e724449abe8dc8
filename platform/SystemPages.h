#pragma once

#include <cstddef>

// The system's pages for the core's big blocks (db/BigBlock.h), made a range at a time.

// Has the system give [at, at + bytes) its pages now, in one call: the range is locked
// into memory and unlocked at once, and the pages stay. A lock the system refuses (beyond
// the working-set quota, or beyond the lock limit under Wine) changes nothing.
void FetchPages(void* at, size_t bytes);

// Makes the core's loader fetch the pages of what it is about to fill.
void UseSystemPages();
