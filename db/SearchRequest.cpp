#include "db/SearchRequest.h"

#include "db/Bytes.h"

std::string NormaliseKeywords(std::string text)
{
    size_t blanks = 0;
    while (blanks < text.size() && text[blanks] == ' ') ++blanks;
    text.erase(0, blanks);
    if (!text.empty() && text[0] != '+' && text[0] != '-' && text[0] != '%') text.insert(0, 1, '+');
    return text;
}

std::string PanelKeywords(std::string text)
{
    text = NormaliseKeywords(std::move(text));
    if (text.size() > kMaxKeywordsLength) text.resize(kMaxKeywordsLength);
    return text;
}

bool MakeSearchRequest(const TInfoFields& criteria, const std::string& keywords, TSearchRequest& request)
{
    request = TSearchRequest();
    bool ok = JoinInfo(criteria, request.Criteria, request.CriteriaLen);
    const size_t n = keywords.size() < kMaxKeywordsLength ? keywords.size() : kMaxKeywordsLength;
    if (n > 0) {
        request.Keywords = NewText(n, keywords.data());
        request.KeywordsLen = request.Keywords ? static_cast<uint16_t>(n) : 0;
        ok = ok && request.Keywords;
    }
    return ok;
}

void FreeSearchRequest(TSearchRequest& request)
{
    FreeText(request.Criteria);
    FreeText(request.Keywords);
    request = TSearchRequest();
}
