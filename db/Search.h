#pragma once

// The pieces of TiDbRecFile::Search, open for tests.
#include "db/search/Criteria.h"
#include "db/search/KeywordTests.h"
#include "db/search/Keywords.h"
#include "db/search/SearchState.h"
#include "db/search/TermFinder.h"
#include "db/search/TermSet.h"
#include "db/simd/VectorWidth.h"
