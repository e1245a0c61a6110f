#!/usr/bin/env python3
"""Regenerates the expected values of decimal_test.cpp with Python's decimal
module (28 significant digits, halves to even) and writes them between the
generated-block markers of that file.

Every case lies where Decimal's limits (96-bit mantissa, at most 28 decimal
places) and Python's 28-digit context agree; cases beyond those limits are
written by hand in the test.

Run: python3 tests/vd/core/decimal_reference.py
"""
import decimal
import operator
import pathlib
import re
import struct
from decimal import Decimal as D

CONTEXT = decimal.Context(prec=28, rounding=decimal.ROUND_HALF_EVEN, Emax=99, Emin=-99)
decimal.setcontext(CONTEXT)

MAX = "79228162514264337593543950335"
TINY = "0.0000000000000000000000000001"  # 1E-28

ARITHMETIC = [
    # divisions
    ("1", "/", "3"), ("2", "/", "3"), ("10", "/", "7"), ("-1", "/", "3"), ("22", "/", "-7"),
    ("1", "/", "8"), ("100", "/", "81"), ("123.456", "/", "1000000"), ("1000000", "/", "0.000001"),
    ("98765432109876543210", "/", "0.0123"), (MAX, "/", "3"), ("7", "/", TINY), ("1", "/", TINY),
    ("0.0000000000000000000000000003", "/", "3"), ("355", "/", "113"), ("1.0", "/", "4.00"),
    # additions and subtractions
    ("0.1", "+", "0.2"), ("1", "-", TINY), (TINY, "+", TINY), ("1", "+", TINY),
    (MAX, "-", "10"), (MAX, "-", MAX), ("-" + MAX, "+", "1"),
    ("12345678901234567890.12345678", "+", "0.000000005"),  # a half, to the even digit 8
    ("12345678901234567890.12345679", "+", "0.000000005"),  # a half, up to the even digit 8
    ("99999999999999999999999999.99", "+", "0.01"), ("-5.5", "+", "2.25"), ("2.25", "-", "5.5"),
    ("0.3", "-", "0.1"), ("-0.1", "-", "-0.1"),
    # multiplications
    ("1.2345678901234567890123456789", "*", "1.1"), ("3.14159265358979323846264338", "*", "2.71828182845904523536028747"),
    ("99999999999999.99999999999999", "*", "99999999999999.99999999999999"), ("0.00001", "*", "0.00001"),
    ("0.00000000000001", "*", "0.00000000000001"), (MAX, "*", "0.5"), ("-1.5", "*", "1.5"),
    ("123456789.123456789", "*", "-987654321.987654321"), ("0.125", "*", "0"),
]

LOOPS = [
    ("0", "+", "0.1", 1000), ("0", "+", "0.3333333333333333333333333333", 3),
    ("0", "+", "0.1428571428571428571428571429", 7), ("1", "-", TINY, 1000),
    ("1000", "*", "1.05", 10), ("1", "*", "1.07", 30), ("1000000", "/", "1.1", 50),
    ("0", "-", "0.0123456789", 777),
]

ROUNDING = [
    ("2.675", 2), ("2.665", 2), ("-2.5", 0), ("3.5", 0), ("-3.5", 0), ("0.125", 2), ("0.135", 2),
    ("1.23456789", 4), ("-0.00005", 4), ("0.00015", 4), ("9.995", 2), ("7", 3), (MAX, 0),
    ("0.3333333333333333333333333333", 27),
]

TRUNCATION = ["-2.7", "2.999", "0.5", "-0.5", "123456789012345678.9", MAX, "0"]

TEXTS = [
    "0", "-0", "00012.3400", ".25", "5.", "-0.5", MAX, "-" + MAX, TINY,
    "12345678901234567890.123456789012345678901", "0.12345678901234567890123456789",
    "1.00000000000000000000000000005", "1.00000000000000000000000000015",
]

DOUBLES = [0.1, 0.1 + 0.2, 1 / 3, 2.675, 1e15 + 0.3, 123456789012345678.0, -1234.5678, 5e-5,
           7.922816251426433e28, 0.1 * 3, 1e-13 / 3, 100.0]

FLOATS = [0.1, 0.3, 16777217.0, 1234567.5, -3.14159265, 1e-5, 65504.0, 1e20, 2.5e-7]

COMPARISONS = [("1.50", "1.5"), ("-1", "1"), ("0.1", TINY), ("-0.1", "-0.2"), (MAX, "-" + MAX),
               ("0", "-0"), ("1.0000000000000000000000000001", "1")]


def plain(value):
    text = format(value, "f")
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def apply(left, op, right):
    return {"+": operator.add, "-": operator.sub, "*": operator.mul, "/": operator.truediv}[op](left, right)


def literal(text):
    return f'u"{text}"'


def rows():
    yield "const ArithmeticCase arithmeticCases[] = {"
    for a, op, b in ARITHMETIC:
        yield f"    {{{literal(a)}, '{op}', {literal(b)}, {literal(plain(apply(D(a), op, D(b))))}}},"
    yield "};"
    yield "const LoopCase loopCases[] = {"
    for start, op, step, times in LOOPS:
        value = D(start)
        for _ in range(times):
            value = apply(value, op, D(step))
        yield f"    {{{literal(start)}, '{op}', {literal(step)}, {times}, {literal(plain(value))}}},"
    yield "};"
    yield "const RoundingCase roundingCases[] = {"
    for text, places in ROUNDING:
        # Rounding to places needs no significant-digit limit of its own.
        rounded = D(text).quantize(D(1).scaleb(-places), rounding=decimal.ROUND_HALF_EVEN,
                                   context=decimal.Context(prec=60))
        yield f"    {{{literal(text)}, {places}, {literal(plain(rounded))}}},"
    yield "};"
    yield "const TextCase truncationCases[] = {"
    for text in TRUNCATION:
        yield f"    {{{literal(text)}, {literal(plain(D(text).to_integral_value(rounding=decimal.ROUND_DOWN)))}}},"
    yield "};"
    yield "const TextCase textCases[] = {"
    for text in TEXTS:
        # Text is taken exactly where it fits, otherwise rounded like a result.
        exact = D(text)
        sign, digits, exponent = exact.as_tuple()
        fits = exponent >= -28 and int("".join(map(str, digits))) <= int(MAX)
        yield f"    {{{literal(text)}, {literal(plain(exact if fits else +exact))}}},"
    yield "};"
    yield "const BinaryCase doubleCases[] = {"
    for value in DOUBLES:
        converted = decimal.Context(prec=15, rounding=decimal.ROUND_HALF_EVEN).plus(D(value))
        yield f"    {{{value.hex()}, {literal(plain(converted))}}}, // {value!r}"
    yield "};"
    yield "const BinaryCase floatCases[] = {"
    for value in FLOATS:
        single = struct.unpack("f", struct.pack("f", value))[0]
        converted = decimal.Context(prec=7, rounding=decimal.ROUND_HALF_EVEN).plus(D(single))
        yield f"    {{{single.hex()}, {literal(plain(converted))}}}, // {value!r}f"
    yield "};"
    yield "const ComparisonCase comparisonCases[] = {"
    for a, b in COMPARISONS:
        yield f"    {{{literal(a)}, {literal(b)}, {int(D(a).compare(D(b)))}}},"
    yield "};"


def main():
    test = pathlib.Path(__file__).with_name("decimal_test.cpp")
    source = test.read_text()
    block = "\n".join(rows())
    begin, end = "// BEGIN generated by decimal_reference.py\n", "// END generated by decimal_reference.py\n"
    pattern = re.compile(re.escape(begin) + ".*?" + re.escape(end), re.S)
    test.write_text(pattern.sub(lambda _: begin + block + "\n" + end, source))


if __name__ == "__main__":
    main()
