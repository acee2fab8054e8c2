#!/usr/bin/env python3
"""Writes the job files of the scale benchmarks (run with `boxvane plan`).

  lines_N.json        N cargo lines of one box each, every line its own box
                      type (multiCargo, one 40'HQ candidate, default options)
  cartons_N.json      the same with the boxes drawn from 60 carton sizes and
                      weights, as distinct goods often share a carton
  tiny_cubes_*.json   1 mm cubes in a container 1 km on each side: maxLoad with
                      a quantity of a billion, singleCargo with quantity 0
                      (fill as far as it goes); both must be refused
  hq_1000x50_*.json   1,000 boxes of 50 types (20 each) for one 40'HQ at
                      computing level 3, in maxLoad and in multiCargo
  fleet_N.json        N boxes of 40 types (N / 40 each) for a fleet of 20'GP,
                      40'GP and 40'HQ (multiCargo, computing level 3)

The boxes come from a seeded generator, so the files are the same on every run.

usage: make_scale_jobs.py OUTDIR [--lines 12500,25000,50000,100000]
                        [--cartons 3000,100000] [--fleets 10000]
"""

import argparse
import json
import os
import random
import zlib

HQ = {
    "id": "iso_40hq", "name": "40'HQ 高柜",
    "innerLengthMm": 12032.0, "innerWidthMm": 2352.0, "innerHeightMm": 2698.0,
    "doorWidthMm": 2340.0, "doorHeightMm": 2585.0, "maxPayloadKg": 26500.0,
    "tareWeightKg": 3900.0, "freightCost": 4500.0, "type": "sea", "builtIn": True,
}

GP20 = dict(HQ, id="iso_20gp", name="20'GP 普柜", innerLengthMm=5898.0, innerHeightMm=2393.0,
            doorHeightMm=2280.0, maxPayloadKg=28200.0, tareWeightKg=2200.0, freightCost=2500.0)

GP40 = dict(HQ, id="iso_40gp", name="40'GP 普柜", innerHeightMm=2393.0, doorHeightMm=2280.0,
            maxPayloadKg=26700.0, tareWeightKg=3750.0, freightCost=4000.0)

KM = {
    "id": "km_hall", "name": "一公里库",
    "innerLengthMm": 1000000.0, "innerWidthMm": 1000000.0, "innerHeightMm": 1000000.0,
    "doorWidthMm": 0.0, "doorHeightMm": 0.0, "maxPayloadKg": 0.0,
    "tareWeightKg": 0.0, "freightCost": 0.0, "type": "custom", "builtIn": False,
}


def options(mode, level=1, budget_ms=20000):
    return {"mode": mode, "computeLevel": level, "timeBudgetMs": budget_ms}


def box(box_id, name, l, w, h, kg):
    return {"id": box_id, "name": name, "realLengthMm": float(l), "realWidthMm": float(w),
            "realHeightMm": float(h), "grossWeightKg": float(kg), "stackClass": 100,
            "colorValue": 0xFF000000 | (zlib.crc32(box_id.encode()) & 0xFFFFFF),
            "updatedAt": "2024-01-01T00:00:00.000"}


def item(b, quantity):
    return {"box": b, "quantity": quantity, "priority": 0, "volumeRatio": 1}


def lines_job(n, rng):
    items = []
    for i in range(n):
        edges = [rng.randint(15, 45) * 10 for _ in range(3)]
        items.append(item(box(f"line_{i}", f"货物 {i + 1}", *edges, rng.randint(2, 10)), 1))
    return {"candidates": [HQ], "items": items, "options": options("multiCargo")}


def cartons_job(n, rng):
    cartons = [([rng.randint(15, 45) * 10 for _ in range(3)], rng.randint(2, 10))
               for _ in range(60)]
    items = []
    for i in range(n):
        edges, kg = cartons[rng.randrange(len(cartons))]
        items.append(item(box(f"line_{i}", f"货物 {i + 1}", *edges, kg), 1))
    return {"candidates": [HQ], "items": items, "options": options("multiCargo")}


def tiny_cubes_job(mode, quantity):
    cube = box("cube_1mm", "一毫米方块", 1, 1, 1, 0.001)
    return {"candidates": [KM], "items": [item(cube, quantity)], "options": options(mode)}


def hq_types_job(mode, rng):
    items = []
    for t in range(50):
        edges = [rng.randint(25, 60) * 10 for _ in range(3)]
        items.append(item(box(f"type_{t}", f"货物 {t + 1}", *edges, rng.randint(5, 30)), 20))
    return {"candidates": [HQ], "items": items, "options": options(mode, level=3)}


def fleet_job(n, rng):
    items = []
    for t in range(40):
        edges = [rng.randint(20, 60) * 10 for _ in range(3)]
        items.append(item(box(f"type_{t}", f"货物 {t + 1}", *edges, rng.randint(5, 30)), n // 40))
    return {"candidates": [GP20, GP40, HQ], "items": items, "options": options("multiCargo", level=3)}


def write(outdir, name, job):
    path = os.path.join(outdir, name)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(job, f, ensure_ascii=False)
    print(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("outdir")
    parser.add_argument("--lines", default="12500,25000,50000,100000")
    parser.add_argument("--cartons", default="3000,100000")
    parser.add_argument("--fleets", default="10000")
    args = parser.parse_args()
    os.makedirs(args.outdir, exist_ok=True)
    for n in (int(x) for x in args.lines.split(",") if x):
        write(args.outdir, f"lines_{n}.json", lines_job(n, random.Random(16)))
    for n in (int(x) for x in args.cartons.split(",") if x):
        write(args.outdir, f"cartons_{n}.json", cartons_job(n, random.Random(18)))
    for n in (int(x) for x in args.fleets.split(",") if x):
        write(args.outdir, f"fleet_{n}.json", fleet_job(n, random.Random(19)))
    write(args.outdir, "tiny_cubes_maxload.json", tiny_cubes_job("maxLoad", 1000000000))
    write(args.outdir, "tiny_cubes_single.json", tiny_cubes_job("singleCargo", 0))
    write(args.outdir, "hq_1000x50_maxload.json", hq_types_job("maxLoad", random.Random(17)))
    write(args.outdir, "hq_1000x50_multi.json", hq_types_job("multiCargo", random.Random(17)))


if __name__ == "__main__":
    main()
