#pragma once
// What the quotation memo shows for a record, and where the navigation moves.
#include <string>
#include <vector>

#include "db/iDbRecs.h"

// The up to three information lines under a quotation, each beginning "- ".
std::vector<std::string> InfoLines(const TInfoFields& f);

// The memo's whole text: the quotation text, an empty line, the information lines;
// lines are separated by CR LF.
std::string QuoteMemoText(const std::string& text, const TInfoFields& f);

// Target positions of the four navigation buttons; 0 = the button does nothing.
struct TNavState {
    bool StoreExists = false;
    int CurPos = 0;
    int SelCount = 0;
};
int FirstTarget(const TNavState& s);
int PreviousTarget(const TNavState& s);
int NextTarget(const TNavState& s);
int LastTarget(const TNavState& s);

// The position typed into CurItemEdit; 0 = stay. Text that is not an integer counts
// as the current position.
int TypedTarget(const TNavState& s, const std::string& typed);
