#!/usr/bin/env python3
"""Writes content/templates/TrackEvents.json: the track content of the ten career levels.

Each level starts where the run controller puts the train (TrainPostion) and meets, along
the route the train takes (Line1, Line2 to the junction, the bypass, Line2, Line3): the
tutorial zone, a station, a signal crossing with another train, an alert zone, a road
crossing with traffic, a second station and the parking zone at the level's end. Crossings
are moved onto straight track. Run from the repository's root after changing the track.
"""
import json
import math

SCENE = "content/scenes/Gameplay.json"
OUT = "content/templates/TrackEvents.json"

# Where each piece sits, in track units after the level's start (crossings at the first
# straight track from there), and the gaps after the road crossing.
TUTORIAL, STATION1, ALERT, SIGNALS = 5, 120, 170, 250
ROAD_AFTER_SIGNALS, STATION2_AFTER_ROAD, PARKING_AFTER_STATION2 = 140, 90, 120
WARNING = 60  # a crossing's zone is this far before it
NOTICE = "TrackEvents/Guide/Notice"


def control_points(scene, name):
    track = next(o for o in scene["objects"] if o["name"] == "Track")
    line = next(c for c in track["children"] if c["name"] == name)
    return [c["position"] for c in line["children"]]


def catmull_rom(points, step=0.25):
    """Dense points along a centripetal Catmull-Rom through `points`, ends clamped."""
    pts = [points[0]] + points + [points[-1]]
    out = []
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = (pts[i - 1], pts[i], pts[i + 1], pts[i + 2])
        def knot(t, a, b):
            d = math.dist(a, b) ** 0.5
            return t + (d if d > 1e-6 else 1e-3)
        t0 = 0.0
        t1 = knot(t0, p0, p1)
        t2 = knot(t1, p1, p2)
        t3 = knot(t2, p2, p3)
        n = max(2, int(math.dist(p1, p2) / step))
        for k in range(n):
            t = t1 + (t2 - t1) * k / n
            def lerp(a, b, ta, tb):
                return [(tb - t) / (tb - ta) * a[j] + (t - ta) / (tb - ta) * b[j] for j in range(3)]
            a1, a2, a3 = lerp(p0, p1, t0, t1), lerp(p1, p2, t1, t2), lerp(p2, p3, t2, t3)
            b1, b2 = lerp(a1, a2, t0, t2), lerp(a2, a3, t1, t3)
            out.append(lerp(b1, b2, t1, t2))
    out.append(points[-1])
    return out


def route(scene):
    line1, line2 = control_points(scene, "Line1"), control_points(scene, "Line2")
    branch, line3 = control_points(scene, "Branch"), control_points(scene, "Line3")
    parts = [line1, line2[:7], branch, line2[14:], line3]
    dense = []
    for part in parts:
        pts = catmull_rom(part)
        dense.extend(pts if not dense else pts[1:])
    dist = [0.0]
    for a, b in zip(dense, dense[1:]):
        dist.append(dist[-1] + math.dist(a, b))
    return dense, dist


class Route:
    def __init__(self, scene):
        self.points, self.dist = route(scene)

    def at(self, d):
        i = next((k for k, v in enumerate(self.dist) if v >= d), len(self.dist) - 1)
        i = max(1, i)
        a, b = self.points[i - 1], self.points[i]
        span = self.dist[i] - self.dist[i - 1]
        f = (d - self.dist[i - 1]) / span if span > 0 else 0
        p = [a[j] + (b[j] - a[j]) * f for j in range(3)]
        yaw = math.degrees(math.atan2(b[0] - a[0], b[2] - a[2]))
        return p, yaw

    def straight(self, d, half=25, tolerance=2.0):
        yaws = [self.at(d + k)[1] for k in range(-half, half + 1, 5)]
        return max(abs((y - yaws[0] + 180) % 360 - 180) for y in yaws) < tolerance

    def straight_from(self, d):
        for shift in range(0, 400, 5):
            if self.straight(d + shift):
                return d + shift
        raise SystemExit(f"no straight track after {d:.0f}")


def r3(v):
    return [round(x, 3) for x in v]


def placed(name, route, d, side=0.0, **extra):
    p, yaw = route.at(d)
    rad = math.radians(yaw)
    # To the right of the direction of travel.
    p = [p[0] + math.cos(rad) * side, 0.0, p[2] - math.sin(rad) * side]
    o = {"name": name, "position": r3(p), "rotation": [0, round(yaw, 2), 0]}
    o.update(extra)
    return o


def trigger(size):
    return {"type": "BoxCollider", "fields": {"center": [0, 2.5, 0], "size": size, "isTrigger": True}}


def level(route, number, start):
    base = f"TrackEvents/Level{number}"
    signals = route.straight_from(start + SIGNALS)
    road = route.straight_from(signals + ROAD_AFTER_SIGNALS)
    station2 = road + STATION2_AFTER_ROAD
    parking = station2 + PARKING_AFTER_STATION2
    print(f"level {number}: start {start:.0f}, signals {signals:.0f}, road {road:.0f}, "
          f"parking {parking:.0f}")
    names = STATION_NAMES[(number - 1) * 2: number * 2]

    def station(name, d, title):
        return placed(name, route, d, template="Station", children=[
            {"name": "Arrival", "components": [{"type": "StationArrival", "fields": {"NotificationText": NOTICE}}]},
            {"name": "Name", "components": [{"type": "TextMesh", "fields": {"text": title}}]}])

    children = [
        placed("Tutorial", route, start + TUTORIAL, components=[trigger([10, 8, 60]), {"type": "tutorial"}]),
        station("Station1", start + STATION1, names[0]),
        placed("AlertZone", route, start + ALERT, components=[
            trigger([30, 10, 30]),
            {"type": "ZoneTrigger", "fields": {"sightRange": 18.0, "whatIsPlayer": ["Player"]}}]),
        placed("SignalZone", route, signals - WARNING, components=[
            trigger([8, 6, 4]),
            {"type": "ActiveOtherTrain", "fields": {
                "Train": f"{base}/SignalCrossing/OtherTrain", "NotificationText": NOTICE,
                "TrainPassingTime": 12, "TrainSpeed": 5.0,
                "TrafficSignal1": f"{base}/SignalCrossing/Signal1",
                "TrafficSignal2": f"{base}/SignalCrossing/Signal2"}}]),
        placed("SignalCrossing", route, signals, template="SignalCrossing"),
        placed("RoadZone", route, road - WARNING, components=[
            trigger([8, 6, 4]),
            {"type": "ActiveTraffic", "fields": {
                "Traffic": f"{base}/RoadCrossing/Traffic", "NotificationText": NOTICE,
                "TrafficTime": 12,
                "TrafficSignal1": f"{base}/RoadCrossing/Signal1",
                "TrafficSignal2": f"{base}/RoadCrossing/Signal2"}}]),
        placed("RoadCrossing", route, road, template="RoadCrossing"),
        station("Station2", station2, names[1]),
        placed("Parking", route, parking, template="Parking"),
        {"name": "Waypoint", "components": [
            {"type": "FollowMainCamera"},
            {"type": "MissionWaypoint", "fields": {
                "img": "TrackEvents/Guide/Marker", "meter": "TrackEvents/Guide/Marker/Meter",
                "target": f"{base}/Parking", "offset": [0, 4, 0]}}]},
    ]
    return {"name": f"Level{number}", "active": False, "children": children}


STATION_NAMES = ["ASHFORD", "BRAMLEY", "COLDRIDGE", "DUNMORE", "ELMSTEAD", "FARLOW", "GLENHOLT",
                 "HARROWAY", "IVYBRIDGE", "JUNIPER", "KESTON", "LINDALE", "MARSHBY", "NORWICK",
                 "OAKHURST", "PELLWORTH", "QUARRYDALE", "ROOKSBY", "STONEFORD", "THORNLEY"]


def guide():
    def rect(anchor, size, pos=(0, 0), pivot=(0.5, 0.5)):
        return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": list(pivot)}}
    return {"name": "Guide", "components": [
        {"type": "Canvas", "fields": {"sortingOrder": -1}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                            "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}}],
        "children": [
            {"name": "Notice", "components": [rect((0.5, 0.74), (720, 60)), {"type": "Text", "fields": {
                "text": "", "fontSize": 36, "color": [1, 0.85, 0.2, 1], "alignment": "MiddleCenter",
                "raycastTarget": False}}]},
            {"name": "DoorPrompt", "active": False, "components": [rect((0.5, 0.3), (520, 44)), {
                "type": "Text", "fields": {"text": "Press TRAIN to step in", "fontSize": 28,
                                           "color": [1, 0.9, 0.3, 1], "alignment": "MiddleCenter",
                                           "raycastTarget": False}}]},
            {"name": "Marker", "components": [rect((0, 0), (34, 34), (640, 360)), {"type": "Image", "fields": {
                "sprite": "circle", "color": [1, 0.55, 0.1, 0.95], "raycastTarget": False}}],
             "children": [{"name": "Meter", "components": [rect((0.5, 0), (140, 28), (0, -4), (0.5, 1)), {
                 "type": "Text", "fields": {"text": "", "fontSize": 20, "color": [1, 1, 1, 1],
                                            "alignment": "MiddleCenter", "raycastTarget": False}}]}]}]}


def main():
    scene = json.load(open(SCENE))
    manager = next(o for o in scene["objects"] if o["name"] == "GamePlayManager")
    starts = next(c for c in manager["components"] if c["type"] == "GameManager")["fields"]["TrainPostion"]
    track = Route(scene)
    levels = [level(track, n + 1, start) for n, start in enumerate(starts)]
    root = {"name": "TrackEvents", "components": [
        {"type": "LevelCourse", "fields": {"levels": [f"TrackEvents/Level{n + 1}" for n in range(len(levels))]}}],
        "children": [guide()] + levels}
    with open(OUT, "w") as f:
        json.dump({"root": root}, f, indent=1)
        f.write("\n")
    print(f"wrote {OUT}: {len(levels)} levels, route {track.dist[-1]:.0f} units")


if __name__ == "__main__":
    main()
