#!/usr/bin/env python3
"""Writes the job of the long-name memory figure: one cargo line of QUANTITY
boxes whose name is NAME_KB kilobytes, into one 40'HQ (multiCargo, level 1).

    python3 bench/memory/long_name_job.py /tmp/long_name_job.json [QUANTITY] [NAME_KB] [quoted]

With "quoted" the name is all quotes and backslashes, each written as two
bytes in the answer: the largest answer a name of that length gives.
"""
import json
import sys


def main():
    path = sys.argv[1]
    quantity = int(sys.argv[2]) if len(sys.argv) > 2 else 2000
    name_kb = int(sys.argv[3]) if len(sys.argv) > 3 else 100
    # Chinese text with a quote and a backslash in it, as pasted names are.
    quoted = len(sys.argv) > 4 and sys.argv[4] == "quoted"
    piece = '"\\' if quoted else '纸箱"型号"\\A-'
    name = (piece * (name_kb * 1024 // len(piece.encode()) + 1)).encode()[: name_kb * 1024]
    name = name.decode(errors="ignore")
    job = {
        "candidates": [{
            "id": "iso_40hq", "name": "40'HQ 高柜",
            "innerLengthMm": 12032.0, "innerWidthMm": 2352.0, "innerHeightMm": 2698.0,
            "doorWidthMm": 2340.0, "doorHeightMm": 2585.0, "maxPayloadKg": 26500.0,
            "tareWeightKg": 3900.0, "freightCost": 4500.0, "type": "sea", "builtIn": True,
        }],
        "items": [{
            "box": {
                "id": "box_long_name", "name": name,
                "realLengthMm": 300.0, "realWidthMm": 300.0, "realHeightMm": 300.0,
                "grossWeightKg": 5.0, "stackClass": 100, "colorValue": 4278234305,
                "updatedAt": "2024-01-01T00:00:00.000",
            },
            "quantity": quantity, "priority": 0, "volumeRatio": 1,
        }],
        "options": {"mode": "multiCargo", "computeLevel": 1},
    }
    with open(path, "w", encoding="utf-8") as f:
        json.dump(job, f, ensure_ascii=False)


if __name__ == "__main__":
    main()
