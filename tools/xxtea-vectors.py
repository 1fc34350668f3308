#!/usr/bin/env python3
"""Known-answer vectors of the corrected block TEA (XXTEA), written from its published formulas
on their own, so that the C++ block function is checked against something it shares no code
with. Prints the block vectors (key words, plain words, cipher words) and the account module's
text vectors (text, key, lower-case hex of the words with the length word appended) as C++
initialisers for tests/platform/crypto/Xxtea_test.cpp and the account cipher tests."""

import struct

DELTA = 0x9E3779B9
MASK = 0xFFFFFFFF


def mx(y, z, total, p, e, k):
    left = (((z >> 5) ^ (y << 2)) & MASK) + (((y >> 3) ^ (z << 4)) & MASK)
    right = ((total ^ y) + (k[(p & 3) ^ e] ^ z)) & MASK
    return (left & MASK) ^ right


def encrypt(v, k):
    v = list(v)
    n = len(v)
    if n < 2:
        return v
    rounds = 6 + 52 // n
    total = 0
    z = v[n - 1]
    for _ in range(rounds):
        total = (total + DELTA) & MASK
        e = (total >> 2) & 3
        for p in range(n - 1):
            y = v[p + 1]
            v[p] = (v[p] + mx(y, z, total, p, e, k)) & MASK
            z = v[p]
        y = v[0]
        v[n - 1] = (v[n - 1] + mx(y, z, total, n - 1, e, k)) & MASK
        z = v[n - 1]
    return v


def decrypt(v, k):
    v = list(v)
    n = len(v)
    if n < 2:
        return v
    rounds = 6 + 52 // n
    total = (rounds * DELTA) & MASK
    y = v[0]
    while total != 0:
        e = (total >> 2) & 3
        for p in range(n - 1, 0, -1):
            z = v[p - 1]
            v[p] = (v[p] - mx(y, z, total, p, e, k)) & MASK
            y = v[p]
        z = v[n - 1]
        v[0] = (v[0] - mx(y, z, total, 0, e, k)) & MASK
        y = v[0]
        total = (total - DELTA) & MASK
    return v


def words(data):
    data = data + b"\0" * (-len(data) % 4)
    return list(struct.unpack("<%dI" % (len(data) // 4), data))


def text_vector(text, key):
    data = text.encode()
    k = words((key.encode() + b"\0" * 16)[:16])
    sealed = encrypt(words(data) + [len(data)], k)
    assert decrypt(sealed, k)[:-1] == words(data)
    return struct.pack("<%dI" % len(sealed), *sealed).hex()


BLOCKS = [
    ([0, 0, 0, 0], [0, 0]),
    ([0x01234567, 0x89ABCDEF, 0xFEDCBA98, 0x76543210], [0x00000001, 0x00000002]),
    ([0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF], [0xFFFFFFFF, 0x00000000, 0x80000000]),
    ([0x9E3779B9, 0x00000000, 0x12345678, 0xDEADBEEF], list(range(1, 8))),
    ([0x61626364, 0x65666768, 0x696A6B6C, 0x6D6E6F70], [i * 0x01010101 for i in range(14)]),
]

TEXTS = [
    ("a", "secret7"),
    ("abcd", "secret7"),
    ("hello", "secret7"),
    ("岚桥学苑", "0123456789abcdef"),
    ("hello", "0123456789abcdefGHIJ"),
]

if __name__ == "__main__":
    print("// block vectors: key, plain, cipher")
    for key, plain in BLOCKS:
        cipher = encrypt(plain, key)
        assert decrypt(cipher, key) == plain
        fmt = lambda ws: "{" + ", ".join("0x%08Xu" % w for w in ws) + "}"
        print("{%s, %s, %s}," % (fmt(key), fmt(plain), fmt(cipher)))
    print("// text vectors: text, key, hex")
    for text, key in TEXTS:
        print('{"%s", "%s", "%s"},' % (text, key, text_vector(text, key)))
