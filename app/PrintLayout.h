#pragma once
// Where a printed quotation goes on its one page, in the printer's device units. The
// measures come from the print font: H is the height and W the width of the letter "H".
//
//   heading "Parvel"  ends at the right edge, one H below the top
//   body              6 W in from both sides, from 3 H below the top to 3 H above the bottom
//   footer            the same width, in the last 3 H of the page

constexpr const char* kPrintTitle = "Parvel";  // the job's name in the print queue
constexpr const char* kPrintHeading = "Parvel";
constexpr int kPrintFontPoints = 10;

struct TPrintRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TPrintRect&) const = default;
};

struct TPageLayout {
    int HeadingX = 0, HeadingY = 0;
    TPrintRect Body, Footer;
};

// A page too small for the margins gets empty rectangles rather than turned-over ones,
// so nothing is drawn outside the page.
TPageLayout PageLayout(int pageWidth, int pageHeight, int letterWidth, int letterHeight, int headingWidth);
