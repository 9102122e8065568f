"""Checks of charts.py on small tables of the command line's JSON shape."""
import importlib.util
import json
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import charts  # noqa: E402

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "charts.py")


def zones_table(level, exchange=5):
    rows = [{"since": g, "ev_medals": -50 + g / 10 * level, "ev_yen": (-50 + g / 10 * level) * 20,
             "mean_games": 300, "best_quit_after": 0 if g > 100 else 32,
             "ev_medals_best": -40 + g / 10 * level} for g in range(0, 1001)]
    return {"level": level, "start": "running", "quit_after": 0, "exchange": exchange,
            "target_from": (500 // level) if level > 1 else None, "rows": rows}


def quit_curve(level, exchange=5):
    points = [{"quit_after": x, "ev_medals": 10 * level - (x - 16 * level) ** 2 / 100,
               "ev_yen": 0, "mean_games": 100 + x} for x in range(0, 129)]
    return {"level": level, "start": "running", "exchange": exchange,
            "best_quit_after": 16 * level, "points": list(reversed(points))}


class ChartData(unittest.TestCase):
    def test_medals_become_yen_at_twenty_and_levels_come_in_order(self):
        series = charts.ev_series([zones_table(3), zones_table(1)])
        self.assertEqual([s[0] for s in series], [1, 3])
        level, since, to_bonus, best, target = series[1]
        self.assertEqual(since[:3], [0, 1, 2])
        self.assertAlmostEqual(to_bonus[1000], (-50 + 300) * 20)
        self.assertAlmostEqual(best[0], -40 * 20)
        self.assertEqual(target, 166)
        self.assertIsNone(series[0][4])

    def test_quit_curve_points_are_sorted_by_x(self):
        ((level, xs, medals, best),) = charts.quit_series([quit_curve(2)])
        self.assertEqual(xs, list(range(0, 129)))
        self.assertEqual(best, 32)
        self.assertEqual(max(medals), medals[32])

    def test_rates_other_than_equal_are_refused(self):
        charts.check_rate([zones_table(1)], "zones")
        for rate in (5.6, 4, "5.6"):
            with self.subTest(rate=rate), self.assertRaises(SystemExit) as refused:
                charts.check_rate([zones_table(1), zones_table(2, rate)], "zones.json")
            self.assertIn("zones.json", str(refused.exception))


@unittest.skipUnless(importlib.util.find_spec("matplotlib"), "needs python3-matplotlib")
class Drawing(unittest.TestCase):
    def test_both_charts_are_written(self):
        with tempfile.TemporaryDirectory() as folder:
            zones = os.path.join(folder, "zones.json")
            curve = os.path.join(folder, "quit.json")
            with open(zones, "w", encoding="utf-8") as f:
                json.dump([zones_table(level) for level in range(1, 7)], f)
            with open(curve, "w", encoding="utf-8") as f:
                json.dump([quit_curve(level) for level in range(1, 7)], f)
            done = subprocess.run([sys.executable, SCRIPT, zones, curve, folder],
                                  capture_output=True, text=True)
            self.assertEqual(done.returncode, 0, done.stderr)
            for name in ("expectation-ev.png", "expectation-quit.png"):
                with open(os.path.join(folder, name), "rb") as f:
                    self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")


if __name__ == "__main__":
    unittest.main()
