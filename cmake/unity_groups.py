#!/usr/bin/env python3
"""Splits the C++ files of one folder into the groups of a unity build and
writes the group files (cmake/KivoUnity.cmake).

    unity_groups.py ROOT SIZE OUT_PREFIX FILE...

FILE are paths relative to ROOT, all of one folder. Writes OUT_PREFIX_0.cpp,
OUT_PREFIX_1.cpp, ... (each one only when its text changed, so that a new
configure run rebuilds nothing) and prints their paths, one per line. A group
includes its files by their paths relative to ROOT. It holds at most SIZE
files, and no
two files of a group declare the same file-local name: a helper, constant,
type or alias in an unnamed namespace, a static function or variable, a
namespace-level constant, a type or alias declared in the .cpp itself, a
using-declaration or a macro. Such names would clash once the files are
compiled as one unit; the scan reads declarations the way this project writes
them and errs on the side of seeing a name where there is none. Nor does a
file join a group where an earlier or later file declares, as its own, a name
the file merely uses: a file that writes `using namespace x;` and calls `Foo`
would otherwise find another file's unnamed-namespace `Foo` first.
"""
import os
import re
import sys

KEYWORDS = {
    'if', 'for', 'while', 'switch', 'return', 'else', 'namespace', 'operator', 'sizeof', 'case',
    'default', 'delete', 'new', 'do', 'using', 'template', 'typename', 'const', 'static', 'inline',
    'constexpr', 'extern', 'struct', 'class', 'enum', 'union', 'typedef', 'void', 'int', 'bool',
    'char', 'long', 'short', 'double', 'float', 'unsigned', 'signed', 'auto', 'public', 'private',
    'protected', 'virtual', 'override', 'final', 'noexcept', 'friend', 'explicit',
}

TYPE_RE = re.compile(r'^(?:template\s*<.*>\s*)?(?:struct|class|union)\s+(\w+)\s*(?:final\b\s*)?(?:[:{]|$)')
ENUM_RE = re.compile(r'^enum(?:\s+(?:class|struct))?\s+(\w+)')
TYPEDEF_RE = re.compile(r'^typedef\b.*?\(?\*?\s*(\w+)\)?\s*(?:\(.*\))?\s*(?:\[.*\])?\s*;')
ALIAS_RE = re.compile(r'^using\s+(\w+)\s*=')
USING_DECL_RE = re.compile(r'^using\s+(?!namespace\b)([\w:]*::(\w+))\s*;')
DEFINE_RE = re.compile(r'^#\s*define\s+(\w+)')
# A declaration: a type (one or more words, templates, pointers) then the
# name, then what follows a declared name.
DECL_RE = re.compile(r'^((?:[\w:]+(?:<[^;{}]*>)?[\s\*&]+)+)(\w+)\s*(\(|=|\[|;|\{)')


def strip_code(line):
    line = re.sub(r'"(?:\\.|[^"\\])*"', '""', line)
    line = re.sub(r"'(?:\\.|[^'\\])*'", "''", line)
    return line.split('//')[0]


def identifiers(text):
    """Every identifier the code of a file (comments removed) uses."""
    words = set()
    for raw in text.split('\n'):
        words.update(re.findall(r'[A-Za-z_]\w*', strip_code(raw)))
    return words


def file_local_names(path):
    """Names a file declares at namespace scope that another file of the same
    unit could declare too, each with the namespace it is in, and the
    identifiers the file uses."""
    names = {}
    try:
        text = open(path, encoding='utf-8', errors='replace').read()
    except OSError:
        return names, set()
    text = re.sub(r'/\*.*?\*/', lambda m: '\n' * m.group(0).count('\n'), text, flags=re.S)
    depth = 0
    namespaces = []  # (depth before its brace, name or '')
    pending = ''     # a declaration whose head spans several lines
    enum_depth = -1  # the depth of the body of an unscoped enum being read
    for raw in text.split('\n'):
        code = strip_code(raw)
        stripped = code.strip()
        at_namespace_scope = depth == len(namespaces)
        if enum_depth >= 0 and depth == enum_depth:
            # The enumerators of an unscoped enum are names of the enclosing
            # namespace.
            ns = '::'.join(n for _, n in namespaces)
            for m in re.finditer(r'(?:^|,)\s*(\w+)\s*(?==|,|$)', stripped):
                names[ns + '::' + m.group(1)] = 'own'
        if at_namespace_scope and stripped:
            ns = '::'.join(n for _, n in namespaces)
            anonymous = any(n == '' for _, n in namespaces)
            m = DEFINE_RE.match(stripped)
            if m:
                names[m.group(1)] = 'own'
            elif not stripped.startswith('#'):
                head = (pending + ' ' + stripped).strip() if pending else stripped
                pending = ''
                found = None
                m = USING_DECL_RE.match(head)
                if m:
                    # The same using-declaration in two files declares one
                    # thing twice, which is allowed.
                    names[ns + '::' + m.group(2)] = 'using ' + m.group(1)
                    continue
                for r in (TYPE_RE, ENUM_RE, ALIAS_RE):
                    m = r.match(head)
                    if m:
                        found = m.group(1)
                        break
                if found is None and head.startswith('typedef'):
                    m = TYPEDEF_RE.match(head)
                    if m:
                        found = m.group(1)
                    elif not head.endswith(';'):
                        pending = head
                if found is None and not head.startswith(('namespace', 'typedef', 'template', '}', 'using namespace')):
                    m = DECL_RE.match(head)
                    if m and m.group(2) not in KEYWORDS:
                        words = m.group(1).split()
                        local = anonymous or 'static' in words or 'const' in words or 'constexpr' in words
                        if local and '::' not in m.group(2):
                            found = m.group(2)
                    elif re.match(r'^(?:static\s+|const\s+|constexpr\s+|inline\s+)*[\w:<>]+[\s\*&]*$', head) \
                            and (anonymous or head.startswith(('static', 'const'))):
                        pending = head  # the name comes on the next line
                if found is not None and found not in KEYWORDS:
                    names[ns + '::' + found] = 'own'
                if re.match(r'^(?:typedef\s+)?enum\b(?!\s+(?:class|struct)\b)', head):
                    enum_depth = depth + 1
                    # Enumerators on the line of the brace itself.
                    body = head.split('{', 1)[1] if '{' in head else ''
                    for m in re.finditer(r'(?:^|,)\s*(\w+)\s*(?==|,|}|$)', body):
                        names[ns + '::' + m.group(1)] = 'own'
        for ch in code:
            if ch == '{':
                m = re.match(r'^\s*namespace\s*(\w*)\s*\{', code)
                if m and depth == len(namespaces):
                    namespaces.append((depth, m.group(1)))
                depth += 1
            elif ch == '}':
                depth -= 1
                if namespaces and depth == namespaces[-1][0]:
                    namespaces.pop()
                if depth < enum_depth:
                    enum_depth = -1
    return names, identifiers(text)


def clash(a, b):
    """Whether two files, each (names, identifiers) with names mapping a name
    to 'own' or 'using TARGET', clash."""
    (a_names, a_words), (b_names, b_words) = a, b
    for name in a_names.keys() & b_names.keys():
        if a_names[name] == 'own' or a_names[name] != b_names[name]:
            return True
    for names, words in ((a_names, b_words), (b_names, a_words)):
        for name, kind in names.items():
            if kind == 'own' and name.rsplit('::', 1)[-1] in words:
                return True
    return False


def main():
    root, size, prefix, files = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4:]
    groups = []  # [files, (names, identifiers)]
    for f in files:
        names, words = file_local_names(root + '/' + f)
        for g in groups:
            if len(g[0]) < size and not clash(g[1], (names, words)):
                g[0].append(f)
                g[1][0].update(names)
                g[1][1].update(words)
                break
        else:
            groups.append([[f], (dict(names), set(words))])
    os.makedirs(os.path.dirname(prefix), exist_ok=True)
    for i, g in enumerate(groups):
        path = '%s_%d.cpp' % (prefix, i)
        text = '// Made by the build (cmake/KivoUnity.cmake): these files compiled as one unit.\n'
        text += ''.join('#include "%s"\n' % f for f in g[0])
        try:
            old = open(path, encoding='utf-8').read()
        except OSError:
            old = None
        if old != text:
            with open(path, 'w', encoding='utf-8') as out:
                out.write(text)
        print(path)


if __name__ == '__main__':
    main()
