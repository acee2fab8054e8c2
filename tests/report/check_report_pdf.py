#!/usr/bin/env python3
"""Reads the report of report_fixture_writer back with poppler: the texts and
numbers are in the PDF (pdftotext), the fonts are embedded (pdffonts), the
pages have their paper size (pdfinfo) and a page renders with ink on it
(pdftoppm)."""

import os
import re
import subprocess
import sys
import tempfile
import unicodedata
import zlib


# Simplified forms that Noto Sans CJK draws with the glyph of a CJK radical,
# whose code point the PDF's text mapping then names; the Kangxi radicals
# (⼼ for 心) are undone by compatibility normalisation, these are not.
RADICALS = str.maketrans({"⻓": "长", "⻚": "页", "⻔": "门", "⻅": "见", "⻋": "车", "⻢": "马",
                          "⻜": "飞", "⻄": "西", "⻛": "风", "⻝": "食", "⻩": "黄", "⻬": "齐",
                          "⻰": "龙", "⻆": "角", "⻙": "韦", "⻘": "青", "⻉": "贝", "⻈": "讠"})


def nfkc(text):
    return unicodedata.normalize("NFKC", text).translate(RADICALS)


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def run(*args):
    return subprocess.run(args, check=True, capture_output=True).stdout


def text_of(pdf, first=None, last=None):
    args = ["pdftotext", "-layout"]
    if first:
        args += ["-f", str(first), "-l", str(last or first)]
    return nfkc(run(*args, pdf, "-").decode("utf-8"))


def ink_share(pdf, page, folder):
    prefix = os.path.join(folder, "page%d" % page)
    run("pdftoppm", "-f", str(page), "-l", str(page), "-r", "40", "-gray", pdf, prefix)
    name = [f for f in os.listdir(folder) if f.startswith("page%d" % page) and f.endswith(".pgm")]
    if not name:
        fail("page %d did not render" % page)
    data = open(os.path.join(folder, name[0]), "rb").read()
    # P5 header: magic, width, height, maxval, then the pixels.
    parts = data.split(b"\n", 3)
    pixels = parts[3]
    dark = sum(1 for b in pixels if b < 200)
    return dark / len(pixels)


def check(pdf, paper, folder):
    info = run("pdfinfo", pdf).decode()
    pages = int(re.search(r"Pages:\s+(\d+)", info).group(1))
    size = re.search(r"Page size:\s+([\d.]+) x ([\d.]+) pts", info)
    width, height = float(size.group(1)), float(size.group(2))
    wanted = {"a4": (595.3, 841.9), "letter": (612, 792)}[paper]
    if abs(width - wanted[0]) > 1.5 or abs(height - wanted[1]) > 1.5:
        fail("%s page size %s x %s" % (paper, width, height))
    # Cover, then per container a page and one page of steps.
    if pages != 7:
        fail("%d pages, wanted 7" % pages)

    fonts = run("pdffonts", pdf).decode()
    if "NotoSansCJK" not in fonts:
        fail("Noto Sans CJK not used:\n" + fonts)
    for line in fonts.splitlines()[2:]:
        if " no " in line.split("Identity-H")[-1][:6]:
            fail("a font is not embedded: " + line)

    cover = text_of(pdf, 1)
    for wanted_text in ["装柜报告", "多货多柜", "2026-03-07 09:15", "40'HQ 高柜 × 2，20'GP 标准干货箱 × 1",
                        "6400（1 柜未知）", "长管 7 米", "尺寸超出集装箱", "重心偏移", "各柜概况",
                        "未装入货物"]:
        if nfkc(wanted_text) not in cover:
            fail("cover lacks %r:\n%s" % (wanted_text, cover))
    # 300 + 12 + 120 + 2 boxes; 300 x 18 + 12 x 250.5 + 120 x 18 + 2 x 1200 kg.
    if not re.search(r"已装\s+434 件", cover):
        fail("cover lacks the box count:\n" + cover)
    if "12966.0 kg" not in cover:
        fail("cover lacks the total weight:\n" + cover)

    whole = text_of(pdf)
    for wanted_text in ["第 1 / 3 柜 · 40'HQ 高柜", "第 3 / 3 柜 · 20'GP 标准干货箱", "货物清单",
                        "标准纸箱 60×40×40", "木箱 120×100×90", '机器 "X-1"', "5400.00", "3006.00",
                        "12032 × 2352 × 2698 mm", "装柜步骤", "第 1 步", "本步 300 件", "阵列 10 × 5 × 6",
                        "柜里一半重 100.0%", "重心 长"]:
        if nfkc(wanted_text) not in whole:
            fail("report lacks %r" % wanted_text)

    for page in (1, 2, pages):
        share = ink_share(pdf, page, folder)
        if share < 0.005:
            fail("page %d is blank (%.4f dark)" % (page, share))
    # The container page carries a large picture: much more ink than text alone.
    if ink_share(pdf, 2, folder) < 0.03:
        fail("the container page has no picture")


def check_finer(pdf):
    # The first container's 300 cartons go in walls of 5 x 6: ten steps of 30,
    # then the 12 crates: 11 steps on two pages; 4 and 1 steps for the others.
    info = run("pdfinfo", pdf).decode()
    pages = int(re.search(r"Pages:\s+(\d+)", info).group(1))
    if pages != 8:
        fail("finer steps: %d pages, wanted 8" % pages)
    whole = text_of(pdf)
    for wanted_text in ["本步 30 件", "阵列 1 × 5 × 6", "第 11 步", "累计 300 件", "(1–6 / 11)"]:
        if nfkc(wanted_text) not in whole:
            fail("finer steps: report lacks %r" % wanted_text)
    if "本步 300 件" in whole:
        fail("finer steps: a step of 300 boxes is left")


def check_big(pdf):
    # 99 containers of eight steps each: a page each, the cover's table, and
    # the two step pages of the first twelve only (96 pictures); without the
    # bound it ran to over 300 pages.
    info = run("pdfinfo", pdf).decode()
    pages = int(re.search(r"Pages:\s+(\d+)", info).group(1))
    if pages > 99 + 2 * 12 + 5:
        fail("a 99-container report has %d pages" % pages)
    whole = text_of(pdf)
    for wanted_text in ["方案较大：从第 13 柜起不再画装柜步骤图（87 柜从略）",
                        "全部步骤见程序中的步骤回放或导出的装柜步骤表", "第 99 / 99 柜"]:
        if nfkc(wanted_text) not in whole:
            fail("big plan: report lacks %r" % wanted_text)
    left_out = whole.count(nfkc("本柜的装柜步骤图从略"))
    if left_out != 87:
        fail("big plan: %d containers say their steps are left out, wanted 87" % left_out)
    if nfkc("第 12 柜 · 40'HQ 高柜 · 装柜步骤") not in whole:
        fail("big plan: the twelfth container lost its steps")


def check_compare(pdf):
    # maxLoad's three containers are alternatives: named as the result panel
    # names them, and never added up as a fleet.
    cover = text_of(pdf, 1)
    if not re.search(r"可选柜型\s+3\s*种", cover):
        fail("comparison: cover lacks the count of types:\n" + cover)
    for wanted_text in ["尽量装载", "40'HQ 高柜，40'GP 标准干货箱，20'GP 标准干货箱",
                        "各方案概况", "4500", "4200", "未知", "空间不足"]:
        if nfkc(wanted_text) not in cover:
            fail("comparison: cover lacks %r:\n%s" % (wanted_text, cover))
    for unwanted in ["用柜", "柜数", "运费合计", "各柜概况", "合计重量", "已装"]:
        if nfkc(unwanted) in cover:
            fail("comparison: cover says %r:\n%s" % (unwanted, cover))
    # The alternative that leaves cargo out says so in its own row.
    if not re.search(r"3\s+标准纸箱 60×40×40\s+375\s+空间不足", cover):
        fail("comparison: cover lacks the third alternative's left-over row:\n" + cover)
    whole = text_of(pdf)
    for wanted_text in ["方案 1 / 3 · 40'HQ 高柜", "方案 2 / 3 · 40'GP 标准干货箱",
                        "方案 3 / 3 · 20'GP 标准干货箱", "方案 1 · 40'HQ 高柜 · 装柜步骤"]:
        if nfkc(wanted_text) not in whole:
            fail("comparison: report lacks %r" % wanted_text)
    for unwanted in ["/ 3 柜", "第 1 柜", "用柜"]:
        if nfkc(unwanted) in whole:
            fail("comparison: report says %r" % unwanted)


def main():
    writer = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        for paper in ("a4", "letter"):
            pdf = os.path.join(folder, paper + ".pdf")
            subprocess.run([writer, pdf, paper], check=True)
            check(pdf, paper, folder)
        finer = os.path.join(folder, "finer.pdf")
        subprocess.run([writer, finer, "a4", "finer"], check=True)
        check_finer(finer)
        big = os.path.join(folder, "big.pdf")
        subprocess.run([writer, big, "a4", "big", "99"], check=True)
        check_big(big)
        compare = os.path.join(folder, "compare.pdf")
        subprocess.run([writer, compare, "a4", "compare"], check=True)
        check_compare(compare)
    print("ok")


if __name__ == "__main__":
    main()
