// Finds where each marker of one of the tools' pages (--picture) is to be painted, from the
// picture's box as Chromium laid it out and the points' screen coordinates on the page
// (data-x, data-y; a press's data-pressed-x, data-pressed-y) with the window's corner (the
// first SVG's data-left, data-top) and size (its viewBox), and writes one line a marker into
// the page, for check_page_markers.cmake, in CSS pixels of the page's viewport:
//   "filled X Y R H"  a step's numbered yellow disc: its middle where the page puts it (on its
//                     point, or at the disc's offset in CSS pixels from it), R half its
//                     width and H the height of its number as Chromium laid them out;
//   "alone X Y R H"   the same, the cyan disc of a step whose press did not arrive;
//   "dot X Y 2"       the yellow dot on the point of a disc that stands beside it;
//   "ring X Y R"      the cyan ring of a step's point on a page of presses.
// Points outside the window (drawn at its edge) are left out.
(function () {
    var lines = [];
    var svg = document.querySelector(".shot svg");
    var marks = document.querySelector(".shot svg.marks");
    var img = document.querySelector(".shot img");
    if (svg && marks && img) {
        var box = img.getBoundingClientRect();
        var view = svg.viewBox.baseVal;
        var left = Number(svg.getAttribute("data-left"));
        var top = Number(svg.getAttribute("data-top"));
        var sx = box.width / view.width;
        var sy = box.height / view.height;
        var where = function (x, y) {
            return [box.left + (x - left) * sx, box.top + (y - top) * sy];
        };
        var line = function (kind, at, values) {
            lines.push(kind + " " + at[0].toFixed(1) + " " + at[1].toFixed(1) + " " +
                       values.map(function (v) { return v.toFixed(1); }).join(" "));
        };
        var groups = marks.querySelectorAll("g[data-step]");
        for (var i = 0; i < groups.length; ++i) {
            var g = groups[i];
            if (g.classList.contains("outside")) continue;
            var x = Number(g.getAttribute("data-x"));
            var y = Number(g.getAttribute("data-y"));
            var pressed = g.hasAttribute("data-pressed-x");
            var point = pressed ? where(Number(g.getAttribute("data-pressed-x")), Number(g.getAttribute("data-pressed-y")))
                                : where(x, y);
            var disc = g.querySelector(".disc");
            var number = g.querySelector("text");
            if (!disc || !number) continue;
            var dx = Number(disc.getAttribute("cx"));
            var dy = Number(disc.getAttribute("cy"));
            var size = disc.getBoundingClientRect();
            line(disc.classList.contains("alone") ? "alone" : "filled", [point[0] + dx, point[1] + dy],
                 [size.width / 2, number.getBoundingClientRect().height]);
            if (dx !== 0 || dy !== 0) line("dot", point, [2]);
            var ring = g.querySelector(".auto");
            if (ring) line("ring", where(x, y), [ring.getBoundingClientRect().width / 2]);
        }
    }
    var report = document.createElement("pre");
    report.id = "korvel-markers";
    report.textContent = "\n" + lines.join("\n") + "\n";
    document.body.appendChild(report);
})();
