// Measures a guide's web page as Chromium laid it out and writes what it found into the page,
// for check_guide_layout.cmake to read from the dumped DOM: the viewport's width, the page's
// own width, every table box and code block with its width, and every element that reaches
// past the page's right or left edge. An element inside a box that scrolls sideways (a
// table's box, a code block) may be wider than the page: only the box itself must fit.
// Of inline elements only the runs of code that never wrap count: a wrapped inline
// element's rectangle spans its lines, and blanks at a line's end hang past it unseen.
(function () {
    var viewport = document.documentElement.clientWidth;
    var lines = ["viewport " + viewport, "page " + document.documentElement.scrollWidth];
    function scrolls(element) {
        for (var e = element.parentElement; e && e !== document.body; e = e.parentElement) {
            var overflow = getComputedStyle(e).overflowX;
            if (overflow === "auto" || overflow === "scroll" || overflow === "hidden") return true;
        }
        return false;
    }
    function name(element) {
        var text = (element.textContent || "").replace(/\s+/g, " ").trim().slice(0, 60);
        return element.tagName.toLowerCase() + (element.className ? "." + element.className : "") + " \"" + text + "\"";
    }
    var boxes = document.querySelectorAll("div.table-box, pre");
    for (var i = 0; i < boxes.length; ++i) {
        var box = boxes[i];
        var rect = box.getBoundingClientRect();
        lines.push((box.tagName === "PRE" ? "code-block " : "table ") + Math.round(rect.width) + " of " +
                   box.scrollWidth + (box.scrollWidth > box.clientWidth ? " scrolls" : " fits"));
    }
    var all = document.body.getElementsByTagName("*");
    for (var j = 0; j < all.length; ++j) {
        var element = all[j];
        if (element.id === "korvel-layout" || scrolls(element)) continue;
        if (getComputedStyle(element).display === "inline" && element.className !== "nowrap") continue;
        var r = element.getBoundingClientRect();
        if (r.width === 0 && r.height === 0) continue;
        if (r.right > viewport + 0.5 || r.left < -0.5) {
            lines.push("overflow " + name(element) + " from " + Math.round(r.left) + " to " + Math.round(r.right));
        }
    }
    var report = document.createElement("pre");
    report.id = "korvel-layout";
    report.textContent = "\n" + lines.join("\n") + "\n";
    document.body.appendChild(report);
})();
