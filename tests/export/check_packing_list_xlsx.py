#!/usr/bin/env python3
"""Reads the packing-list workbook of xlsx_fixture_writer back with openpyxl,
a reader that shares no code with the writer, and checks its cells."""

import os
import subprocess
import sys
import tempfile

import openpyxl


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def expect(actual, wanted, what):
    if actual != wanted:
        fail("%s: %r, wanted %r" % (what, actual, wanted))


def near(actual, wanted, what):
    if not isinstance(actual, (int, float)) or abs(actual - wanted) > 1e-9:
        fail("%s: %r, wanted the number %r" % (what, actual, wanted))


def main():
    writer = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "list.xlsx")
        subprocess.run([writer, path], check=True)
        values = openpyxl.load_workbook(path, data_only=True)
        formulas = openpyxl.load_workbook(path)

    expect(values.sheetnames, ["汇总", "1 40HQ", "2 20GP", "3 20GP"], "sheet names")

    sheet = values["1 40HQ"]
    expect([c.value for c in sheet[1]],
           ["货物名称", "数量", "单件体积(m³)", "单件毛重(kg)", "合计体积(m³)", "合计重量(kg)"],
           "container header")
    expect(sheet["A2"].value, '纸箱 "A"', "first cargo name")
    near(sheet["B2"].value, 4, "count of A")
    near(sheet["C2"].value, 0.096, "unit volume of A")
    near(sheet["D2"].value, 18, "unit weight of A")
    near(sheet["E2"].value, 0.384, "volume of A")
    near(sheet["F2"].value, 72, "weight of A")
    expect(sheet["A3"].value, "木箱", "second cargo name")
    near(sheet["B3"].value, 2, "count of B")
    near(sheet["F3"].value, 501, "weight of B")
    expect(sheet["A4"].value, "合计", "total label")
    near(sheet["B4"].value, 6, "total count")
    near(sheet["E4"].value, 2.384, "total volume")
    near(sheet["F4"].value, 573, "total weight")
    expect(formulas["1 40HQ"]["F4"].value, "=SUM(F2:F3)", "total formula")
    expect(sheet["C2"].number_format, "0.000", "volume format")
    expect(sheet["D2"].number_format, "0.00", "weight format")
    if not sheet["A1"].font.b:
        fail("header row not bold")
    if (sheet.column_dimensions["A"].width or 0) < 20:
        fail("name column not widened")
    expect(sheet.freeze_panes, "A2", "frozen header row")

    third = values["3 20GP"]
    expect(third["A2"].value, "合计", "empty container total label")
    near(third["B2"].value, 0, "empty container count")
    expect(third["A4"].value, "未装入货物", "left-over header")
    expect(third["A5"].value, "长管", "left-over name")
    near(third["B5"].value, 4, "left-over count")
    expect(third["C5"].value, "尺寸超出集装箱", "left-over reason")

    summary = values["汇总"]
    header = [c.value for c in summary[1]]
    expect(header[:6], ["柜号", "柜型", "内尺寸(mm)", "件数", "合计体积(m³)", "合计重量(kg)"],
           "summary header")
    column = {name: index + 1 for index, name in enumerate(header)}

    def cell(row, name):
        return summary.cell(row=row, column=column[name]).value

    near(cell(2, "柜号"), 1, "first container number")
    expect(cell(2, "内尺寸(mm)"), "12032 × 2352 × 2698", "inner size")
    near(cell(2, "件数"), 6, "boxes in the first container")
    near(cell(2, "合计重量(kg)"), 573, "weight of the first container")
    # Centre of gravity, worked out by hand: x = (18 * (300 + 900 + 1500 + 300)
    # + 250.5 * (6000 + 2300)) / 573.
    near(cell(2, "重心 X(mm)"), round((18 * 3000 + 250.5 * 8300) / 573), "centre x")
    near(cell(2, "重心 Z(mm)"), round((18 * 4 * 200 + 250.5 * 2 * 500) / 573), "centre z")
    # The 3000 kg machine stands at the door end: all weight in the front half.
    near(cell(3, "后半重量(%)"), 0, "back share of the second container")
    near(cell(3, "前半重量(%)"), 100, "front share of the second container")
    expect(cell(3, "重心提示"), "重心偏移", "warning of the second container")
    expect(cell(4, "重心 X(mm)"), None, "no centre for an empty container")
    near(cell(4, "未装入(件)"), 4, "left over in the third container")
    expect(cell(5, "柜号"), "合计", "summary total label")
    near(cell(5, "件数"), 7, "boxes in the plan")
    near(cell(5, "合计重量(kg)"), 3573, "weight of the plan")
    near(cell(5, "未装入(件)"), 4, "left over in the plan")
    print("ok")


if __name__ == "__main__":
    main()
