#!/usr/bin/env python3
"""The days an iCalendar file's events fall on in one month, worked out by
python3-recurring-ical-events (an implementation independent of libical),
printed as `pluvane-render --list-events` prints them:
YYYY-MM-DD<TAB>text, in date order, all-day events first, then by start.

Usage: events-reference.py FILE.ics YEAR MONTH ZONE
Exits with 77 when the modules are missing (the tests skip then).
"""
import datetime
import re
import sys

try:
    import icalendar
    import recurring_ical_events
    from zoneinfo import ZoneInfo
except ImportError as e:
    print(f"events-reference: {e}; Debian's python3-recurring-ical-events and python3-icalendar provide it",
          file=sys.stderr)
    sys.exit(77)


def one_line(text):
    return re.sub(r"[\x00-\x20\x7f]+", " ", text).strip()


def main():
    path, year, month, zone_name = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
    zone = ZoneInfo(zone_name)
    first = datetime.date(year, month, 1)
    after = datetime.date(year + (month == 12), month % 12 + 1, 1)
    with open(path, "rb") as f:
        calendar = icalendar.Calendar.from_ical(f.read())
    margin = datetime.timedelta(days=3)
    events = recurring_ical_events.of(calendar).between(first - margin, after + margin)
    rows = []
    for order, event in enumerate(events):
        if str(event.get("STATUS", "")).upper() == "CANCELLED":
            continue
        start = event["DTSTART"].dt
        end = event["DTEND"].dt if "DTEND" in event else start
        text = one_line(str(event.get("SUMMARY", "")))
        if isinstance(start, datetime.datetime):
            # Floating times are the calendar's own.
            start = start.astimezone(zone) if start.tzinfo else start.replace(tzinfo=zone)
            end = end.astimezone(zone) if end.tzinfo else end.replace(tzinfo=zone)
            day = start.date()
            last = (end - datetime.timedelta(seconds=1)).date() if end > start else day
            key = (1, start.timestamp())
        else:
            day = start
            last = end - datetime.timedelta(days=1) if end > start else start
            key = (0, (start - datetime.date(1970, 1, 1)).days * 86400)
        while day <= last:
            if first <= day < after:
                rows.append((day, key, order, text))
            day += datetime.timedelta(days=1)
    rows.sort()
    for day, _, _, text in rows:
        print(f"{day.isoformat()}\t{text}")


main()
