#!/usr/bin/env python3
"""Checks the shipped quotation data before the database tool turns it into
the database file and the list files.

quotes.tsv  - one quotation a line, eight tab-separated fields
Sections.dat - the shipped section tree (CR LF, one blank per level below the top)
lists.tsv   - the ids, keywords and criteria of every shipped subsection list

Run from anywhere: python3 res/data/check.py [--update-lists] [folder]. Prints a
table of the initial letters per field and exits non-zero when anything is wrong.
With --update-lists the ids of every list that holds a search request are first
set to what that search finds now (lists filed by hand keep their ids).
"""
import os
import re
import string
import sys

ARGS = [a for a in sys.argv[1:] if a != '--update-lists']
UPDATE_LISTS = '--update-lists' in sys.argv[1:]
HERE = ARGS[0] if ARGS else os.path.dirname(os.path.abspath(__file__))
HEADER = 'id\tauthor\tlifetime\tkind\tsource\tpublisher\tyear\ttext'
LISTS_HEADER = 'list\tids\tkeywords\tcriteria'
FIELDS = ['author', 'lifetime', 'kind', 'source', 'publisher', 'year']
LETTERS = string.ascii_uppercase
LAST_DEATH_YEAR = 1954

errors = []


def err(msg):
    errors.append(msg)


def read_lines(name, eol):
    raw = open(os.path.join(HERE, name), 'rb').read()
    if not raw.endswith(eol):
        err('%s: no final line end' % name)
    if eol == b'\n' and b'\r' in raw:
        err('%s: CR found, expected LF line ends' % name)
    if eol == b'\r\n' and raw.replace(b'\r\n', b'').find(b'\n') >= 0:
        err('%s: bare LF found, expected CR LF line ends' % name)
    if raw.startswith(b'\xef\xbb\xbf'):
        err('%s: byte order mark' % name)
    text = raw.decode('utf-8')
    return text[:-len(eol)].split(eol.decode()) if text else []


def check_text(where, value):
    try:
        value.encode('cp1252')
    except UnicodeEncodeError as e:
        err('%s: not representable in Windows-1252: %r' % (where, value[e.start:e.end]))
    if '|' in value:
        err('%s: bar character inside a field' % where)
    if '\t' in value or '\r' in value or '\n' in value:
        err('%s: tab or line break inside a field' % where)
    if value != value.strip():
        err('%s: leading or trailing blanks' % where)
    if '  ' in value:
        err('%s: double blank' % where)


def load_quotes():
    lines = read_lines('quotes.tsv', b'\n')
    if not lines or lines[0] != HEADER:
        err('quotes.tsv: header differs')
    records = []
    last = 0
    for n, line in enumerate(lines[1:], 2):
        cols = line.split('\t')
        where = 'quotes.tsv:%d' % n
        if len(cols) != 8:
            err('%s: %d columns' % (where, len(cols)))
            continue
        if not re.fullmatch(r'[1-9][0-9]*', cols[0]):
            err('%s: bad id %r' % (where, cols[0]))
            continue
        qid = int(cols[0])
        if qid <= last:
            err('%s: id %d not ascending' % (where, qid))
        last = qid
        for name, value in zip(FIELDS + ['text'], cols[1:]):
            check_text('%s %s' % (where, name), value)
        author, life, kind, source, publisher, year, text = cols[1:]
        if not text:
            err('%s: empty text' % where)
        if life:
            m = re.fullmatch(r'(-?[0-9]+)/(-?[0-9]+)', life)
            if not m:
                err('%s: lifetime %r is not birth/death' % (where, life))
            else:
                born, died = int(m.group(1)), int(m.group(2))
                if born >= died:
                    err('%s: born %d not before death %d' % (where, born, died))
                if died > LAST_DEATH_YEAR:
                    err('%s: %s died in %d' % (where, author, died))
        if year and not re.fullmatch(r'(ca\. )?-?[0-9]{1,4}', year):
            err('%s: year %r' % (where, year))
        for name, value in (('author', author), ('kind', kind), ('source', source), ('publisher', publisher)):
            if value and value[0].upper() not in LETTERS:
                err('%s: %s %r does not begin with a letter A-Z, so no letter list shows it' % (where, name, value))
        # Information string must fit the 16-bit length fields and the 255-byte criteria buffers.
        info = '|'.join(cols[1:7])
        if len(info.encode('cp1252', 'replace')) > 65535 or len(text.encode('cp1252', 'replace')) > 65535:
            err('%s: record too long' % where)
        records.append((qid, cols[1:7], text))
    return records


def check_authors(records):
    seen = {}
    folded = {}
    for qid, info, _ in records:
        author, life, kind = info[0], info[1], info[2]
        if not author:
            continue
        if author in seen and seen[author] != (life, kind):
            err('id %d: %s has lifetime/kind %r, earlier %r' % (qid, author, (life, kind), seen[author]))
        seen.setdefault(author, (life, kind))
        key = author.lower()
        if key in folded and folded[key] != author:
            err('id %d: author %r differs only in case from %r' % (qid, author, folded[key]))
        folded.setdefault(key, author)
    return seen


def lookup_entry(field, value):
    # The kind list shows the part before the first comma.
    if field == 'kind' and ',' in value:
        return value.split(',', 1)[0]
    return value


def letter_table(records):
    cols = {'author': 0, 'kind': 2, 'source': 3, 'publisher': 4}
    print('Initial letters per field (distinct lookup entries; "." = none):')
    print('%-10s %s  total  missing' % ('', ' '.join(LETTERS)))
    for field, i in cols.items():
        entries = {}
        for _, info, _ in records:
            v = info[i]
            if v:
                e = lookup_entry(field, v)
                entries.setdefault(e.lower(), e)
        counts = {c: 0 for c in LETTERS}
        for e in entries.values():
            c = e[0].upper()
            if c in counts:
                counts[c] += 1
        cells = ' '.join('.' if counts[c] == 0 else ('+' if counts[c] > 9 else str(counts[c])) for c in LETTERS)
        missing = ''.join(c for c in LETTERS if counts[c] == 0)
        print('%-10s %s  %5d  %s' % (field, cells, len(entries), missing or '-'))
    print('("+" = ten or more)')


def empties(records):
    print('Empty fields:', ', '.join('%s %d' % (n, sum(1 for _, info, _ in records if not info[i]))
                                    for i, n in enumerate(FIELDS)))


# ---- the search, as the record store runs it -------------------------------------------

def lower_ascii(s):
    return ''.join(chr(ord(c) + 32) if 'A' <= c <= 'Z' else c for c in s)


def is_word_char(c):
    b = c.encode('cp1252')[0]
    return c.isascii() and c.isalnum() or 128 <= b <= 165


def parse_terms(keywords):
    terms = {op: (set(), set()) for op in '+%-'}
    s = lower_ascii(keywords)
    n = len(s)
    if n < 2:
        return terms
    i = 0
    while i < n:
        c = s[i]
        i += 1
        if c not in '+%-':
            continue
        term = ''
        if i < n and s[i] == '"':
            i += 1
            while i < n and s[i] != '"':
                term += s[i]
                i += 1
            if i < n:
                i += 1
            if term:
                terms[c][1].add(term)
        else:
            while i < n and s[i] not in '"+-%':
                term += s[i]
                i += 1
            if i < n and s[i] == '"':
                i += 1
            if term:
                terms[c][0].add(term)
    return terms


def whole_word(text, phrase):
    start = 0
    while True:
        k = text.find(phrase, start)
        if k < 0:
            return False
        before_ok = k == 0 or not is_word_char(text[k - 1])
        end = k + len(phrase)
        after_ok = end == len(text) or not is_word_char(text[end])
        if before_ok and after_ok:
            return True
        start = k + 1


def to_int(s):
    return int(s) if re.fullmatch(r'[+-]?[0-9]+', s or '') else 0


def match_criteria(crit, info, keywords_len):
    if not any(crit):
        return keywords_len > 0
    joined = '|'.join(info)
    if not crit[1]:
        if not any(c and c in joined for c in (crit[0], crit[2], crit[3], crit[4], crit[5])):
            return False
    author, life, kind, source, publisher, year = info
    if crit[1] and life:
        life = ''.join(c for c in life if c.isdigit() or c in '/-')
    if crit[5] and year:
        year = ''.join(c for c in year if c.isdigit() or c == '-')
    if crit[0] and crit[0] != author:
        return False
    if crit[2] and crit[2] not in kind:
        return False
    if crit[3] and crit[3] != source:
        return False
    if crit[4] and crit[4] != publisher:
        return False
    if crit[5] and crit[5] != year:
        return False
    if not crit[1]:
        return True
    if not life:
        return False
    c = to_int(crit[1])
    if '/' in life:
        born, died = life.split('/', 1)
        return to_int(born) <= c <= to_int(died)
    return c >= to_int(life)


def match_keywords(terms, crit, keywords_len, text):
    if keywords_len == 0:
        return any(crit)
    if not text:
        return False
    t = lower_ascii(text)
    words, phrases = terms['+']
    if not all(w in t for w in words) or not all(whole_word(t, p) for p in phrases):
        return False
    words, phrases = terms['%']
    if words or phrases:
        if not (any(w in t for w in words) or any(whole_word(t, p) for p in phrases)):
            return False
    words, phrases = terms['-']
    if any(w in t for w in words) or any(whole_word(t, p) for p in phrases):
        return False
    return True


def search(records, keywords, criteria):
    crit = (criteria.split('|') + [''] * 6)[:6]
    terms = parse_terms(keywords)
    return [qid for qid, info, text in records
            if match_criteria(crit, info, len(keywords)) and match_keywords(terms, crit, len(keywords), text)]


# ---- section tree and lists ------------------------------------------------------------

def check_sections():
    lines = read_lines('Sections.dat', b'\r\n')
    numbers = []
    prev = 1  # the fixed first item, never in the file
    for n, line in enumerate(lines, 1):
        where = 'Sections.dat:%d' % n
        if not line:
            err('%s: empty line' % where)
            continue
        blanks = len(line) - len(line.lstrip(' '))
        item = line[blanks:]
        if '\t' in line:
            err('%s: tab' % where)
        if n == 1 and blanks:
            err('%s: first item must be at top level' % where)
        if blanks > prev:
            err('%s: %d blanks below an item of level %d' % (where, blanks, prev))
        level = blanks + 1
        check_text(where, item)
        if item.startswith('<r>'):
            if len(item) == 3:
                err('%s: section without name' % where)
        else:
            m = re.fullmatch(r'<#([1-9][0-9]*)>(.+)', item)
            if not m:
                err('%s: neither a section nor a subsection: %r' % (where, item))
            else:
                if '<r>' in item:
                    err('%s: subsection name holds <r>' % where)
                numbers.append(int(m.group(1)))
        if n > 1 and level > prev and not lines[n - 2].lstrip(' ').startswith('<r>'):
            err('%s: item placed below a subsection' % where)
        prev = level
        print('  ' + '  ' * (level - 1) + item)
    if len(set(numbers)) != len(numbers):
        err('Sections.dat: list numbers used twice')
    return numbers


def has_request(keywords, criteria):
    return bool(keywords) or bool(criteria and criteria != '|||||')


def update_lists(records):
    path = os.path.join(HERE, 'lists.tsv')
    lines = open(path, encoding='utf-8').read().split('\n')
    for i, line in enumerate(lines[1:], 1):
        cols = line.split('\t')
        if len(cols) == 4 and has_request(cols[2], cols[3]):
            cols[1] = ','.join(map(str, search(records, cols[2], cols[3] or '|||||')))
            lines[i] = '\t'.join(cols)
    open(path, 'w', encoding='utf-8', newline='\n').write('\n'.join(lines))


def check_lists(records, numbers):
    ids = {qid for qid, _, _ in records}
    lines = read_lines('lists.tsv', b'\n')
    if not lines or lines[0] != LISTS_HEADER:
        err('lists.tsv: header differs')
    seen = []
    for n, line in enumerate(lines[1:], 2):
        where = 'lists.tsv:%d' % n
        cols = line.split('\t')
        if len(cols) != 4:
            err('%s: %d columns' % (where, len(cols)))
            continue
        num, idtext, keywords, criteria = cols
        if not re.fullmatch(r'[1-9][0-9]*', num):
            err('%s: bad list number %r' % (where, num))
            continue
        seen.append(int(num))
        listed = [int(x) for x in idtext.split(',')] if idtext else []
        if listed != sorted(set(listed)):
            err('%s: ids not ascending or repeated' % where)
        for x in listed:
            if x not in ids:
                err('%s: id %d not in quotes.tsv' % (where, x))
        for v, what in ((keywords, 'keywords'), (criteria, 'criteria')):
            try:
                v.encode('cp1252')
            except UnicodeEncodeError:
                err('%s: %s not Windows-1252' % (where, what))
        if criteria and criteria.count('|') != 5:
            err('%s: criteria must hold six fields' % where)
        if keywords != lower_ascii(keywords):
            err('%s: a stored keyword string is in lower case' % where)
        if keywords and keywords[0] not in '+%-':
            err('%s: keyword string must begin with an operator' % where)
        if has_request(keywords, criteria):
            found = search(records, keywords, criteria or '|||||')
            if found != listed:
                err('%s: list %s differs from its search: %s' % (where, num, ','.join(map(str, found))))
        print('  list %-3s %3d ids  keywords %-22r criteria %r' % (num, len(listed), keywords, criteria))
    if sorted(seen) != sorted(numbers):
        err('lists.tsv: list numbers %s, Sections.dat has %s' % (sorted(seen), sorted(numbers)))


def main():
    records = load_quotes()
    authors = check_authors(records)
    print('%d quotations, %d authors (%d with more than one quotation), ids %d..%d'
          % (len(records), len(authors),
             sum(1 for a in authors if sum(1 for _, i, _ in records if i[0] == a) > 1),
             records[0][0] if records else 0, records[-1][0] if records else 0))
    print('Line breaks in texts: %d' % sum(1 for _, _, t in records if '\\n' in t))
    empties(records)
    letter_table(records)
    if UPDATE_LISTS and not errors:
        update_lists(records)
    if os.path.exists(os.path.join(HERE, 'Sections.dat')):
        print('Section tree:')
        numbers = check_sections()
        if os.path.exists(os.path.join(HERE, 'lists.tsv')):
            print('Lists:')
            check_lists(records, numbers)
    for e in errors:
        print('ERROR', e)
    print('OK' if not errors else '%d errors' % len(errors))
    return 1 if errors else 0


if __name__ == '__main__':
    sys.exit(main())
