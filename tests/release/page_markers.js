// Finds where each marker of one of the tools' pages (--picture) is to be painted, from the
// picture's box as Chromium laid it out and the points' screen coordinates on the page
// (data-x, data-y; korvel-calibrate's presses data-pressed-x, data-pressed-y) with the
// window's corner (the SVG's data-left, data-top) and size (its viewBox), and writes one line a
// marker into the page, for check_page_markers.cmake: "filled X Y R" for a numbered circle,
// "ring X Y R" for the ring of korvel-calibrate's automatic point, in CSS pixels of the page's
// viewport. Points outside the window (drawn at its edge) are left out.
(function () {
    var lines = [];
    var svg = document.querySelector(".shot svg");
    var img = document.querySelector(".shot img");
    if (svg && img) {
        var box = img.getBoundingClientRect();
        var view = svg.viewBox.baseVal;
        var left = Number(svg.getAttribute("data-left"));
        var top = Number(svg.getAttribute("data-top"));
        var sx = box.width / view.width;
        var sy = box.height / view.height;
        var groups = svg.querySelectorAll("g[data-step]");
        for (var i = 0; i < groups.length; ++i) {
            var g = groups[i];
            if (g.classList.contains("outside")) continue;
            var r = Number(g.querySelector("circle").getAttribute("r")) * sx;
            var at = function (kind, x, y) {
                lines.push(kind + " " + (box.left + (x - left) * sx).toFixed(1) + " " +
                           (box.top + (y - top) * sy).toFixed(1) + " " + r.toFixed(1));
            };
            var x = Number(g.getAttribute("data-x"));
            var y = Number(g.getAttribute("data-y"));
            if (g.hasAttribute("data-pressed-x")) {
                at("filled", Number(g.getAttribute("data-pressed-x")), Number(g.getAttribute("data-pressed-y")));
                at("ring", x, y);
            } else {
                at("filled", x, y);
            }
        }
    }
    var report = document.createElement("pre");
    report.id = "korvel-markers";
    report.textContent = "\n" + lines.join("\n") + "\n";
    document.body.appendChild(report);
})();
