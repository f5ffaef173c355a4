// Lumivex web album player.  One script for every web slideshow template; the build installs it
// under each name a page loads (slideshow.js, swfobject.js, swfobject4.js, Swfobject5.js,
// swfobject6.js, swfobject7.js, swffit.js).  It offers the calls the pages make
// (new SWFObject(...).write, swfobject.embedSWF, swffit.fit, and for the first template a
// stage in place of the page's <object id="slideshow">), reads the picture list named by the
// page and plays it.  Plain JavaScript, nothing loaded from the network.
//
// The player's root element shows its state for tests and tools:
//   data-pictures (entries of the list), data-loaded, data-failed (pictures that arrived or
//   failed), data-current (0-based picture shown).
(function () {
  'use strict';
  if (window.lumivexAlbum) return;          // a second load of this script changes nothing
  var A = window.lumivexAlbum = {};

  // ---------------------------------------------------------------- small helpers
  function el(tag, cls, text) {
    var e = document.createElement(tag);
    if (cls) e.className = cls;
    if (text != null) e.textContent = text;
    return e;
  }
  function button(caption, onClick) {
    var b = el('button', 'lvx-button', caption);
    b.type = 'button';
    b.addEventListener('click', function (ev) { ev.stopPropagation(); onClick(); });
    return b;
  }
  function num(v, def) { var x = parseFloat(v); return isFinite(x) ? x : def; }
  function whole(v, def, lo, hi) {
    var x = Math.floor(num(v, def));
    if (!(x >= lo)) x = lo;
    return x > hi ? hi : x;
  }
  function yes(v) { return String(v).toLowerCase() === 'true' || String(v).toLowerCase() === 'yes'; }
  // "0xRRGGBB" or "#RRGGBB" as a CSS colour; def for anything else.
  function colour(v, def) {
    var m = /^\s*(?:0x|#)([0-9a-f]{6})\s*$/i.exec(v == null ? '' : String(v));
    return m ? '#' + m[1].toUpperCase() : def;
  }
  function rgba(v, alpha, def) {
    var c = colour(v, def).slice(1);
    var a = Math.min(1, Math.max(0, num(alpha, 1)));
    return 'rgba(' + parseInt(c.slice(0, 2), 16) + ',' + parseInt(c.slice(2, 4), 16) + ',' +
        parseInt(c.slice(4, 6), 16) + ',' + a + ')';
  }
  function size(v) { v = String(v == null ? '' : v).trim(); return /^\d+(\.\d+)?$/.test(v) ? v + 'px' : v; }
  function whenReady(fn) {
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', fn);
    else fn();
  }
  function later(fn, ms) { return window.setTimeout(fn, ms); }
  A.colour = colour;

  var baseCss =
    '.lvx-root{position:relative;overflow:hidden;box-sizing:border-box;font:13px Arial,Helvetica,sans-serif;color:#fff;background:#000;user-select:none}' +
    '.lvx-root *{box-sizing:border-box}' +
    '.lvx-button{font:inherit;color:#fff;background:rgba(0,0,0,.6);border:1px solid #999;border-radius:3px;padding:4px 10px;margin:0 3px;cursor:pointer}' +
    '.lvx-button:hover,.lvx-button:focus{border-color:#fff}' +
    '.lvx-message{padding:1em;color:#fff;background:#000;font:13px Arial,Helvetica,sans-serif}' +
    '.lvx-bar{position:absolute;left:0;right:0;bottom:0;text-align:center;padding:6px;z-index:500}' +
    '.lvx-fill{position:absolute;left:0;top:0;width:100%;height:100%}' +
    '.lvx-fade{object-fit:contain;opacity:0;transition-property:opacity;transition-timing-function:linear}' +
    '.lvx-fade.lvx-on{opacity:1}' +
    '.lvx-view{position:absolute;left:0;top:0;right:0;bottom:0;display:flex;flex-direction:column;align-items:center;justify-content:center;background:rgba(0,0,0,.8);z-index:1000}' +
    '.lvx-view img{display:block;max-width:90%;max-height:75%;object-fit:contain}' +
    '.lvx-caption{margin-top:8px;padding:6px 12px;max-width:90%}' +
    '.lvx-tip{position:absolute;pointer-events:none;background:#ffffe1;color:#000;padding:2px 6px;border:1px solid #444;white-space:nowrap;z-index:1001}' +
    '.lvx-cell{position:absolute;display:flex;align-items:center;justify-content:center;cursor:pointer}' +
    '.lvx-cell img{display:block;max-width:100%;max-height:100%}' +
    '.lvx-tile{position:absolute;background-repeat:no-repeat;transition-property:transform,opacity;transition-timing-function:ease-out}';
  var cssAdded = false;
  function addBaseCss() {
    if (cssAdded) return;
    cssAdded = true;
    var s = el('style');
    s.textContent = baseCss;
    (document.head || document.documentElement).insertBefore(s, (document.head || document.documentElement).firstChild);
  }
  // The list's own style sheet, named relative to the page.
  function addCssFile(name) {
    if (!name || /^[a-z][a-z0-9+.-]*:/i.test(name) || name.indexOf('//') === 0) return;
    var l = el('link');
    l.rel = 'stylesheet';
    l.href = name;
    (document.head || document.documentElement).appendChild(l);
  }

  // Descriptions are markup; keep the harmless part of it (text, paragraphs, emphasis, links).
  var allowedTags = { P: 1, BR: 1, B: 1, I: 1, EM: 1, STRONG: 1, U: 1, SPAN: 1, A: 1, FONT: 1 };
  // A link may lead to a web page, a mail address or a place relative to the page.  The browser
  // drops blanks and control characters around an address and tabs and line feeds inside it, so
  // the scheme is read with every one of them removed: anything before a colon that comes ahead
  // of the first '/', '?' or '#' is a scheme.
  function safeHref(href) {
    var bare = href.replace(/[\u0000-\u0020\u007f]/g, '');
    var scheme = /^([^\/?#]*):/.exec(bare);
    return !scheme || /^(https?|mailto)$/i.test(scheme[1]);
  }
  function safeMarkup(html) {
    var doc = new DOMParser().parseFromString('<body>' + html + '</body>', 'text/html');
    var out = document.createDocumentFragment();
    (function copy(from, to) {
      for (var n = from.firstChild; n; n = n.nextSibling) {
        if (n.nodeType === 3) { to.appendChild(document.createTextNode(n.nodeValue)); continue; }
        if (n.nodeType !== 1) continue;
        if (!allowedTags[n.tagName]) { copy(n, to); continue; }
        var e = document.createElement(n.tagName === 'FONT' ? 'span' : n.tagName.toLowerCase());
        if (n.getAttribute('class')) e.className = n.getAttribute('class');
        if (n.tagName === 'A') {
          var href = n.getAttribute('href') || '';
          if (safeHref(href)) e.setAttribute('href', href);
          e.setAttribute('target', '_blank');   // never in place of the album
          e.setAttribute('rel', 'noopener');
        }
        to.appendChild(e);
        copy(n, e);
      }
    })(doc.body, out);
    return out;
  }
  A.safeMarkup = safeMarkup;

  // ---------------------------------------------------------------- reading a list
  // From a web server the list is fetched.  From disk a script cannot read a neighbour file,
  // so then <list>.js, written beside the list, hands over the same text through lumivexList.
  var companions = {};
  var lastCompanion = null;
  window.lumivexList = function (name, text) { companions[String(name)] = String(text); lastCompanion = String(text); };

  function parseList(text) {
    if (typeof text !== 'string') return null;
    var doc = new DOMParser().parseFromString(text, 'application/xml');
    if (!doc.documentElement || doc.getElementsByTagName('parsererror').length) return null;
    return doc;
  }
  function readList(name, done) {
    function fromCompanion() {
      lastCompanion = null;
      var s = el('script');
      s.src = name + '.js';
      s.onload = function () {
        var text = companions.hasOwnProperty(name) ? companions[name] : lastCompanion;
        s.remove();
        done(parseList(text));
      };
      s.onerror = function () { s.remove(); done(null); };
      (document.head || document.documentElement).appendChild(s);
    }
    if (!window.fetch) { fromCompanion(); return; }
    var request;
    try { request = fetch(name, { cache: 'no-store' }); } catch (e) { fromCompanion(); return; }
    request.then(function (r) {
      if (!r.ok) throw new Error(String(r.status));
      return r.text();
    }).then(function (text) { done(parseList(text)); }, fromCompanion);
  }
  A.readList = readList;

  function listFailed(root, name) {
    root.textContent = '';
    root.appendChild(el('div', 'lvx-message', 'De fotolijst ' + name + ' kan niet worden gelezen.'));
    root.setAttribute('data-pictures', '0');
    root.setAttribute('data-error', 'list');
  }
  function attributesOf(node) {
    var o = {};
    if (node) for (var i = 0; i < node.attributes.length; ++i) o[node.attributes[i].name] = node.attributes[i].value;
    return o;
  }
  function childText(node, tag) {
    var c = node.getElementsByTagName(tag)[0];
    return c ? c.textContent : '';
  }
  // The photos of a gallery list (templates 4 to 7): folder before thumbnail and filename.
  function galleryPhotos(doc, folder) {
    var out = [];
    var photos = doc.getElementsByTagName('photo');
    for (var i = 0; i < photos.length; ++i) {
      var p = photos[i];
      var t = p.getElementsByTagName('transition')[0];
      var thumb = childText(p, 'thumbnail').trim();
      out.push({
        src: folder + childText(p, 'filename').trim(),
        thumb: thumb ? folder + thumb : '',
        title: childText(p, 'tooltip') || childText(p, 'title') || ('Foto ' + (i + 1)),
        description: childText(p, 'description'),
        url: childText(p, 'url').trim(),
        target: childText(p, 'target').trim(),
        flow: t ? t.getAttribute('flow') || 'in' : 'in',
        direction: t ? t.getAttribute('direction') || 'right' : 'right'
      });
    }
    return out;
  }

  // ---------------------------------------------------------------- the player's state
  function Player(root, count) {
    this.root = root;
    this.count = count;
    this.loaded = {};
    this.failed = {};
    this.current = -1;
    root.setAttribute('data-pictures', String(count));
    root.setAttribute('data-loaded', '0');
    root.setAttribute('data-failed', '0');
    root.setAttribute('data-current', '-1');
    A.active = this;
    var self = this;
    root.addEventListener('pointerdown', function () { A.active = self; });
  }
  Player.prototype.update = function () {
    this.root.setAttribute('data-loaded', String(Object.keys(this.loaded).length));
    this.root.setAttribute('data-failed', String(Object.keys(this.failed).length));
  };
  Player.prototype.setCurrent = function (i) {
    this.current = i;
    this.root.setAttribute('data-current', String(i));
  };
  // An <img> of entry i (made here unless given); `counts` says whether it counts towards
  // data-loaded.
  Player.prototype.image = function (i, src, title, counts, img) {
    var self = this;
    img = img || el('img');
    img.alt = title;
    img.draggable = false;
    img.addEventListener('load', function () { if (counts !== false) { self.loaded[i] = 1; self.update(); } });
    img.addEventListener('error', function () { self.failed[i] = 1; delete self.loaded[i]; self.update(); });
    img.src = src;
    return img;
  };
  Player.prototype.keys = function (ev) { return false; };

  document.addEventListener('keydown', function (ev) {
    var p = A.active;
    if (!p || ev.defaultPrevented || ev.altKey || ev.ctrlKey || ev.metaKey) return;
    if (p.keys(ev)) ev.preventDefault();
  });

  function fullScreenButton(root, goText, exitText) {
    var b = button(goText, function () {
      if (document.fullscreenElement) { if (document.exitFullscreen) document.exitFullscreen(); }
      else if (root.requestFullscreen) root.requestFullscreen().catch(function () {});
    });
    document.addEventListener('fullscreenchange', function () {
      b.textContent = document.fullscreenElement ? exitText : goText;
    });
    return b;
  }

  // A tooltip that follows the pointer over `target`.
  function tooltip(root, target, text) {
    var tip = null;
    target.addEventListener('mouseenter', function () {
      tip = el('div', 'lvx-tip', text);
      root.appendChild(tip);
    });
    target.addEventListener('mousemove', function (ev) {
      if (!tip) return;
      var r = root.getBoundingClientRect();
      tip.style.left = Math.min(ev.clientX - r.left + 12, Math.max(0, root.clientWidth - tip.offsetWidth)) + 'px';
      tip.style.top = (ev.clientY - r.top + 16) + 'px';
    });
    target.addEventListener('mouseleave', function () { if (tip) tip.remove(); tip = null; });
  }

  // The enlarged photo over a layout: the picture in its border, its title or description,
  // close (and previous / next where the layout asks).  Escape closes it.
  function Viewer(player, opts) {
    this.player = player;
    this.opts = opts;
    this.node = null;
    this.index = -1;
  }
  Viewer.prototype.open = function (i) {
    var o = this.opts, p = this.player, self = this;
    this.close();
    this.index = i;
    var e = o.entries[i];
    var v = this.node = el('div', 'lvx-view');
    v.setAttribute('role', 'dialog');
    v.setAttribute('aria-label', e.title);
    v.setAttribute('data-photo', String(i));
    var img = p.image(i, e.src, e.title, false);
    if (o.maxSize) { img.style.maxWidth = 'min(90%, ' + o.maxSize + 'px)'; img.style.maxHeight = 'min(75%, ' + o.maxSize + 'px)'; }
    img.style.border = (o.borderSize || 0) + 'px solid ' + (o.borderColour || '#FFFFFF');
    img.style.background = o.borderColour || '#FFFFFF';
    v.appendChild(img);
    var cap = el('div', 'lvx-caption');
    if (o.description && e.description) cap.appendChild(safeMarkup(e.description));
    else if (e.link) {
      var a = el('a', '', e.title);
      a.href = e.link; a.target = '_blank'; a.rel = 'noopener';
      cap.appendChild(a);
    } else cap.textContent = e.title;
    if (o.barColour) cap.style.background = o.barColour;
    v.appendChild(cap);
    var bar = el('div');
    bar.style.marginTop = '8px';
    if (o.stepping && o.entries.length > 1) bar.appendChild(button('\u2039 Vorige', function () { self.step(-1); }));
    bar.appendChild(button('Sluiten', function () { self.close(); }));
    if (o.stepping && o.entries.length > 1) bar.appendChild(button('Volgende \u203a', function () { self.step(1); }));
    v.appendChild(bar);
    v.addEventListener('click', function (ev) { if (ev.target === v) self.close(); });
    if (o.tween && !this.stepping) {        // the photo fades in over the list's tween_duration
      v.style.opacity = '0';
      v.style.transition = 'opacity ' + o.tween + 's linear';
    }
    p.root.appendChild(v);
    if (v.style.opacity === '0') { void v.offsetWidth; v.style.opacity = '1'; }
    p.setCurrent(i);
  };
  Viewer.prototype.step = function (d) {
    var n = this.opts.entries.length;
    if (!this.node || !n) return;
    this.stepping = true;
    this.open((this.index + d + n) % n);
    this.stepping = false;
  };
  Viewer.prototype.close = function () {
    if (this.node) this.node.remove();
    this.node = null;
  };
  Viewer.prototype.keys = function (ev) {
    if (!this.node) return false;
    if (ev.key === 'Escape') { this.close(); return true; }
    if (ev.key === 'ArrowLeft') { this.step(-1); return true; }
    if (ev.key === 'ArrowRight') { this.step(1); return true; }
    return true;
  };

  // ---------------------------------------------------------------- 1: the fading slideshow
  function slideshow(root, doc) {
    var g = doc.documentElement;
    var images = doc.getElementsByTagName('image');
    var entries = [];
    for (var i = 0; i < images.length; ++i) entries.push(images[i].getAttribute('path') || '');
    var p = new Player(root, entries.length);
    var timer = Math.max(0.5, num(g.getAttribute('timer'), 5));
    var random = String(g.getAttribute('order')).toLowerCase() === 'random';
    var looping = String(g.getAttribute('looping')).toLowerCase() !== 'no';
    var fade = Math.max(0, num(g.getAttribute('fadetime'), 5)) / 10;
    // A picture is loaded when it is shown or comes next, not all at once.
    var layers = {}, upcoming = -1, pending = null;
    function layer(i) {
      if (!layers[i]) {
        var img = layers[i] = p.image(i, entries[i], 'Foto ' + (i + 1));
        img.className = 'lvx-fill lvx-fade';
        root.appendChild(img);
      }
      return layers[i];
    }
    function show(i, animate) {
      layer(i);
      Object.keys(layers).forEach(function (j) {
        layers[j].style.transitionDuration = animate ? fade + 's' : '0s';
        layers[j].classList.toggle('lvx-on', +j === i);
      });
      p.setCurrent(i);
      upcoming = next();
      if (upcoming >= 0) layer(upcoming);
    }
    function next(d) {
      var n = entries.length, i = p.current;
      if (random && n > 1 && d === undefined) {
        var j = Math.floor(Math.random() * (n - 1));
        return j >= i ? j + 1 : j;
      }
      i += d === undefined ? 1 : d;
      if (i >= n) return looping || d !== undefined ? 0 : -1;
      if (i < 0) return n - 1;
      return i;
    }
    function schedule() {
      window.clearTimeout(pending);
      pending = later(function () {
        if (upcoming < 0) return;
        show(upcoming, true);
        schedule();
      }, timer * 1000);
    }
    p.keys = function (ev) {
      if (!entries.length || (ev.key !== 'ArrowLeft' && ev.key !== 'ArrowRight')) return false;
      show(next(ev.key === 'ArrowLeft' ? -1 : 1), true);
      schedule();
      return true;
    };
    if (entries.length) { show(0, false); schedule(); }
  }

  function slideshowStage() {
    var obj = document.getElementById('slideshow');
    if (!obj || obj.getAttribute('data-pictures') !== null) return;
    addBaseCss();
    var root = el('div', 'lvx-root lvx-slideshow');
    root.id = 'slideshow';
    root.style.width = size(obj.getAttribute('width') || '800');
    root.style.height = size(obj.getAttribute('height') || '500');
    root.setAttribute('role', 'img');
    root.setAttribute('aria-label', 'Diavoorstelling');
    obj.parentNode.replaceChild(root, obj);
    readList('Images.xml', function (doc) {
      if (!doc || doc.documentElement.nodeName !== 'gallery') listFailed(root, 'Images.xml');
      else slideshow(root, doc);
    });
  }

  // ---------------------------------------------------------------- grid paging, shared by 2 and 5
  // Pages of columns x rows cells; only the page shown and the next one are loaded.  A click
  // opens opts.viewer; the arrow keys page, or step through the open photo.
  function pagedGrid(p, opts) {
    var root = p.root, n = opts.entries.length, per = opts.columns * opts.rows;
    var pages = Math.max(1, Math.ceil(n / per));
    var page = 0;
    var area = el('div', 'lvx-fill');
    area.style.bottom = '40px';
    area.style.height = 'auto';
    root.appendChild(area);
    var made = {};
    function thumbOf(i) {
      if (!made[i]) {
        var e = opts.entries[i];
        made[i] = p.image(i, e.thumb || e.src, e.title);
      }
      return made[i];
    }
    var bar = el('div', 'lvx-bar');
    var prev = button('\u2039', function () { go(page - 1); });
    var next = button('\u203a', function () { go(page + 1); });
    prev.setAttribute('aria-label', 'Vorige pagina');
    next.setAttribute('aria-label', 'Volgende pagina');
    var label = el('span', 'lvx-page');
    label.style.margin = '0 8px';
    bar.appendChild(prev); bar.appendChild(label); bar.appendChild(next);
    if (opts.extra) opts.extra.forEach(function (b) { bar.appendChild(b); });
    root.appendChild(bar);
    function go(k) {
      if (k < 0 || k >= pages) return;
      page = k;
      area.textContent = '';
      var w = area.clientWidth || root.clientWidth, h = area.clientHeight || (root.clientHeight - 40);
      var gx = opts.hSpace, gy = opts.vSpace;
      var cw = opts.cellWidth || Math.max(10, (w - gx * (opts.columns + 1)) / opts.columns);
      var ch = opts.cellHeight || Math.max(10, (h - gy * (opts.rows + 1)) / opts.rows);
      var left0 = Math.max(0, (w - (cw * opts.columns + gx * (opts.columns - 1))) / 2);
      var top0 = Math.max(0, (h - (ch * opts.rows + gy * (opts.rows - 1))) / 2);
      for (var j = 0; j < per && k * per + j < n; ++j) {
        var i = k * per + j;
        var cell = el('div', 'lvx-cell');
        cell.setAttribute('data-index', String(i));
        cell.style.left = (left0 + (j % opts.columns) * (cw + gx)) + 'px';
        cell.style.top = (top0 + Math.floor(j / opts.columns) * (ch + gy)) + 'px';
        cell.style.width = cw + 'px';
        cell.style.height = ch + 'px';
        opts.decorate(cell, i);
        var img = thumbOf(i);
        cell.appendChild(img);
        (function (i) { cell.addEventListener('click', function () { opts.viewer.open(i); }); })(i);
        if (opts.tooltips) tooltip(root, cell, opts.entries[i].title);
        area.appendChild(cell);
      }
      for (var m = (k + 1) * per; m < Math.min(n, (k + 2) * per); ++m) thumbOf(m);   // the next page, ahead
      prev.disabled = page === 0;
      next.disabled = page >= pages - 1;
      label.textContent = 'Pagina ' + (page + 1) + ' van ' + pages;
      root.setAttribute('data-page', String(page));
    }
    p.keys = function (ev) {
      if (opts.viewer.keys(ev)) return true;
      if (ev.key === 'ArrowLeft') { go(page - 1); return true; }
      if (ev.key === 'ArrowRight') { go(page + 1); return true; }
      return false;
    };
    window.addEventListener('resize', function () { go(page); });
    go(0);
    if (n) p.setCurrent(0);
  }

  // ---------------------------------------------------------------- 2: the framed grid
  function framedGrid(root, vars, params) {
    var name = vars.xmlURL || 'gallery.xml';
    if (yes(vars.useFlickr)) {
      root.appendChild(el('div', 'lvx-message', 'Foto\'s van Flickr worden niet ondersteund; zet useFlickr op "false" en gebruik een fotolijst.'));
      root.setAttribute('data-pictures', '0');
      return;
    }
    readList(name, function (doc) {
      if (!doc || doc.documentElement.nodeName !== 'tiltviewergallery') { listFailed(root, name); return; }
      var list = doc.getElementsByTagName('photo'), entries = [];
      for (var i = 0; i < list.length; ++i) {
        var link = (list[i].getAttribute('linkurl') || '').trim();
        entries.push({
          src: list[i].getAttribute('imageurl') || '',
          title: childText(list[i], 'title') || ('Foto ' + (i + 1)),
          link: /^https?:/i.test(link) ? link : ''
        });
      }
      var p = new Player(root, entries.length);
      root.style.background = colour(vars.backColor, '#008181');
      var frame = colour(vars.frameColor, '#BBBB00');
      var viewer = new Viewer(p, { entries: entries, maxSize: whole(vars.maxJPGSize, 600, 50, 10000),
                                   borderSize: 8, borderColour: frame, stepping: true });
      var extra = [];
      if (yes(params.allowFullScreen))
        extra.push(fullScreenButton(root, vars.langGoFull || 'Volledig scherm', vars.langExitFull || 'Volledig scherm uit'));
      pagedGrid(p, {
        entries: entries, columns: whole(vars.columns, 5, 1, 20), rows: whole(vars.rows, 4, 1, 20),
        hSpace: 14, vSpace: 14, extra: extra, tooltips: false,
        decorate: function (cell) { cell.style.background = frame; cell.style.padding = '5px'; },
        viewer: viewer
      });
    });
  }

  // ---------------------------------------------------------------- 4: the tiled slider
  // The order in which the tiles of a rows x columns grid move for a direction: from that side
  // of the picture, and for "center" from the middle outwards.
  function tileOrder(rows, cols, direction) {
    var t = [];
    for (var r = 0; r < rows; ++r) for (var c = 0; c < cols; ++c) t.push([r, c]);
    var key = {
      right: function (a) { return -a[1]; },
      left: function (a) { return a[1]; },
      up: function (a) { return a[0]; },
      down: function (a) { return -a[0]; },
      center: function (a) { return Math.abs(a[0] - (rows - 1) / 2) + Math.abs(a[1] - (cols - 1) / 2); }
    }[direction] || function (a) { return -a[1]; };
    return t.map(function (a, i) { return { a: a, k: key(a), i: i }; })
            .sort(function (x, y) { return x.k - y.k || x.i - y.i; })
            .map(function (x) { return x.a; });
  }
  A.tileOrder = tileOrder;
  // Where a tile starts (flow "in") or goes (flow "out") for a direction.
  function tileOffset(direction, w, h) {
    switch (direction) {
    case 'left': return 'translate(' + (-w) + 'px,0)';
    case 'up': return 'translate(0,' + (-h) + 'px)';
    case 'down': return 'translate(0,' + h + 'px)';
    case 'center': return 'scale(0)';
    default: return 'translate(' + w + 'px,0)';
    }
  }

  // The layouts of a gallery list (templates 4 to 7): the list of flashvars.xml_file, read
  // once; its config, its style sheet and its photos go to the layout.
  function galleryLayout(layout) {
    return function (root, vars) {
      var name = vars.xml_file || 'Gallery.xml';
      readList(name, function (doc) {
        if (!doc || doc.documentElement.nodeName !== 'photos') { listFailed(root, name); return; }
        var c = attributesOf(doc.getElementsByTagName('config')[0]);
        addCssFile(c.css_file);
        var entries = galleryPhotos(doc, c.folder || '');
        layout(root, c, entries, new Player(root, entries.length));
      });
    };
  }

  var tiledSlider = galleryLayout(function (root, c, entries, p) {
    var rows = whole(c.grid_row, 4, 1, 30), cols = whole(c.grid_column, 4, 1, 30);
    var tween = Math.max(0, num(c.tween_duration, 0.8)), delay = Math.max(0, num(c.tween_delay, 0.04));
    var stage = el('div', 'lvx-fill');
    root.appendChild(stage);
    var base = [];
    entries.forEach(function (e, i) {
      var img = p.image(i, e.src, e.title);
      img.className = 'lvx-fill';
      img.style.objectFit = 'cover';
      img.style.visibility = 'hidden';
      stage.appendChild(img);
      base.push(img);
    });
    var tiles = el('div', 'lvx-fill');
    stage.appendChild(tiles);
    var link = el('a', 'lvx-fill');
    link.style.display = 'none';
    stage.appendChild(link);
    var busy = null, want = -1;
    function showBase(i) {
      base.forEach(function (b, j) { b.style.visibility = j === i ? 'visible' : 'hidden'; });
      var e = entries[i];
      if (e && e.url && e.url !== '-' && /^(https?:|[^:]*$)/i.test(e.url)) {
        link.href = e.url;
        link.target = e.target || '_parent';
        link.setAttribute('aria-label', e.title);
        link.style.display = 'block';
      } else link.style.display = 'none';
    }
    function change(i) {
      if (!entries.length) return;
      i = (i + entries.length) % entries.length;
      if (busy) { want = i; return; }
      var from = p.current, e = entries[i];
      if (from < 0 || from === i) { showBase(i); p.setCurrent(i); return; }
      var w = stage.clientWidth, h = stage.clientHeight, tw = w / cols, th = h / rows;
      var out = e.flow === 'out';
      var pic = out ? entries[from].src : e.src;
      showBase(out ? i : from);
      tiles.textContent = '';
      var order = tileOrder(rows, cols, e.direction);
      var made = order.map(function (rc, k) {
        var t = el('div', 'lvx-tile');
        t.setAttribute('data-row', String(rc[0]));
        t.setAttribute('data-column', String(rc[1]));
        t.setAttribute('data-order', String(k));
        t.style.left = rc[1] * tw + 'px';
        t.style.top = rc[0] * th + 'px';
        t.style.width = Math.ceil(tw) + 'px';
        t.style.height = Math.ceil(th) + 'px';
        t.style.backgroundImage = 'url("' + pic.replace(/["\\]/g, '\\$&') + '")';
        t.style.backgroundSize = w + 'px ' + h + 'px';
        t.style.backgroundPosition = (-rc[1] * tw) + 'px ' + (-rc[0] * th) + 'px';
        t.style.transitionDuration = tween + 's';
        t.style.transitionDelay = (k * delay) + 's';
        if (!out) { t.style.transform = tileOffset(e.direction, w, h); t.style.opacity = '0'; }
        tiles.appendChild(t);
        return t;
      });
      tiles.setAttribute('data-flow', out ? 'out' : 'in');
      tiles.setAttribute('data-direction', e.direction);
      void tiles.offsetWidth;          // let the start positions take effect before moving
      made.forEach(function (t) {
        t.style.transform = out ? tileOffset(e.direction, w, h) : 'none';
        t.style.opacity = out ? '0' : '1';
      });
      p.setCurrent(i);
      busy = later(function () {
        busy = null;
        showBase(i);
        tiles.textContent = '';
        if (want >= 0) { var k = want; want = -1; change(k); }
      }, (tween + delay * (made.length - 1)) * 1000 + 50);
    }
    A.change = change;
    var bar = el('div', 'lvx-bar');
    bar.appendChild(button('\u2039 Vorige', function () { change(p.current - 1); restart(); }));
    bar.appendChild(button('Volgende \u203a', function () { change(p.current + 1); restart(); }));
    root.appendChild(bar);
    var auto = yes(c.auto_play), period = Math.max(0.5, num(c.auto_play_duration, 2.4)), timer = null;
    function restart() {
      window.clearInterval(timer);
      if (auto && entries.length > 1) timer = window.setInterval(function () { change(p.current + 1); }, period * 1000);
    }
    p.keys = function (ev) {
      if (ev.key === 'ArrowLeft') { change(p.current - 1); restart(); return true; }
      if (ev.key === 'ArrowRight') { change(p.current + 1); restart(); return true; }
      return false;
    };
    change(0);
    restart();
  });

  // ---------------------------------------------------------------- 5: the thumbnail grid
  var thumbnailGrid = galleryLayout(function (root, c, entries, p) {
    var tb = whole(c.thumbnail_border_size, 3, 0, 50), tbc = colour(c.thumbnail_border_color, '#AAAAAA');
    var viewer = new Viewer(p, { entries: entries, borderSize: whole(c.photo_border_size, 5, 0, 50),
                                 borderColour: colour(c.photo_border_color, '#AAAAAA'), description: true,
                                 tween: Math.max(0, num(c.tween_duration, 0.6)),
                                 stepping: true });
    var extra = yes(c.fullscreen_button) ? [fullScreenButton(root, 'Volledig scherm', 'Volledig scherm uit')] : [];
    var tw = whole(c.thumbnail_max_width, 100, 10, 1000), th = whole(c.thumbnail_max_height, 100, 10, 1000);
    pagedGrid(p, {
      entries: entries, columns: whole(c.grid_column, 6, 1, 30), rows: whole(c.grid_row, 4, 1, 30),
      hSpace: whole(c.horizontal_spacing, 10, 0, 200), vSpace: whole(c.vertical_spacing, 10, 0, 200),
      cellWidth: tw + 2 * tb, cellHeight: th + 2 * tb, extra: extra, tooltips: yes(c.show_tooltip),
      decorate: function (cell) { cell.style.border = tb + 'px solid ' + tbc; cell.style.background = tbc; },
      viewer: viewer
    });
  });

  // ---------------------------------------------------------------- 6: the ring of thumbnails
  var thumbnailRing = galleryLayout(function (root, c, entries, p) {
    var tw = whole(c.thumbnail_width, 100, 10, 1000), th = whole(c.thumbnail_height, 100, 10, 1000);
    var radius = Math.max(50, num(c.radius, 600)), zoom = Math.max(1, num(c.default_zoom, 5));
    var back = rgba('#FFFFFF', c.thumbnail_back_alpha, '#FFFFFF');
    if (yes(c.galaxy_background)) root.classList.add('lvx-galaxy');
    var tween = Math.max(0, num(c.tween_duration, 0.5));
    var bar = rgba(c.description_bg_color, c.description_bg_alpha, '#000000');
    var viewer = new Viewer(p, { entries: entries, borderSize: whole(c.photo_border_size, 5, 0, 50),
                                 borderColour: colour(c.photo_border_color, '#FFFFFF'),
                                 description: yes(c.description), barColour: bar, tween: tween,
                                 stepping: yes(c.previous_button) || yes(c.next_button) });
    var angle = 0, speed = 0, items = [];
    entries.forEach(function (e, i) {
      var cell = el('div', 'lvx-cell');
      cell.setAttribute('data-index', String(i));
      cell.style.width = tw + 'px';
      cell.style.height = th + 'px';
      cell.style.background = back;
      cell.style.padding = '4px';
      cell.style.transition = 'opacity ' + tween + 's';
      cell.appendChild(p.image(i, e.thumb || e.src, e.title));
      cell.addEventListener('click', function () { viewer.open(i); });
      if (yes(c.show_tooltip)) tooltip(root, cell, e.title);
      root.appendChild(cell);
      items.push(cell);
    });
    function place() {
      var w = root.clientWidth, h = root.clientHeight, n = items.length;
      // the ring fits the window: the list's radius, made smaller where the window is narrow
      var rx = Math.min(radius, Math.max(60, (w - tw) / 2 - 10)) * Math.min(1, zoom / 5);
      var ry = Math.min(rx * 0.35, Math.max(20, (h - th) / 2 - 50));
      items.forEach(function (cell, i) {
        var a = angle + 2 * Math.PI * i / n, depth = (Math.sin(a) + 1) / 2;     // 0 far, 1 near
        var s = 0.55 + 0.45 * depth;
        cell.style.left = (w / 2 + rx * Math.cos(a) - tw / 2) + 'px';
        cell.style.top = (h / 2 - 20 + ry * Math.sin(a) - th / 2) + 'px';
        cell.style.transform = 'scale(' + s.toFixed(3) + ')';
        cell.style.zIndex = String(1 + Math.round(depth * 100));
        cell.style.opacity = (0.45 + 0.55 * depth).toFixed(3);
      });
    }
    var ticking = null;
    function spin() {
      if (ticking || !speed) return;
      ticking = window.setInterval(function () {
        angle += speed;
        place();
        if (!speed) { window.clearInterval(ticking); ticking = null; }
      }, 40);
    }
    root.addEventListener('mousemove', function (ev) {
      if (viewer.node) return;
      var r = root.getBoundingClientRect(), x = (ev.clientX - r.left) / Math.max(1, r.width) - 0.5;
      speed = Math.abs(x) < 0.08 ? 0 : x * 0.06;
      spin();
    });
    root.addEventListener('mouseleave', function () { speed = 0; });
    var controls = el('div', 'lvx-bar');
    controls.appendChild(button('\u2039 Draai links', function () { angle -= 2 * Math.PI / Math.max(1, items.length); place(); }));
    controls.appendChild(button('Draai rechts \u203a', function () { angle += 2 * Math.PI / Math.max(1, items.length); place(); }));
    if (yes(c.enable_fullscreen)) controls.appendChild(fullScreenButton(root, 'Volledig scherm', 'Volledig scherm uit'));
    root.appendChild(controls);
    p.keys = function (ev) {
      if (viewer.keys(ev)) return true;
      var step = 2 * Math.PI / Math.max(1, items.length);
      if (ev.key === 'ArrowLeft') { angle -= step; place(); return true; }
      if (ev.key === 'ArrowRight') { angle += step; place(); return true; }
      return false;
    };
    window.addEventListener('resize', place);
    angle = Math.PI / 2;             // the first picture at the front
    place();
    if (entries.length) p.setCurrent(0);
  });

  // ---------------------------------------------------------------- 7: photo with a strip
  var photoStrip = galleryLayout(function (root, c, entries, p) {
    var th = whole(c.thumbnail_height, 100, 10, 1000), gap = whole(c.thumbnail_spacing, 10, 0, 200);
    var tb = whole(c.thumbnail_border_size, 3, 0, 50), tbc = colour(c.thumbnail_border_color, '#FFFFFF');
    var hi = colour(c.thumbnail_highlight_color, '#333333');
    var fill = String(c.image_scale_option) === '1';
    var tween = Math.max(0, num(c.tween_duration, 0.5));
    var stripHeight = th + 2 * tb + 16;
    var stage = el('div', 'lvx-fill');
    stage.style.height = 'auto';
    stage.style.bottom = (stripHeight + 44) + 'px';
    root.appendChild(stage);
    var photos = {};
    function photo(i) {
      if (!photos[i]) {
        var img = photos[i] = p.image(i, entries[i].src, entries[i].title, false);
        img.className = 'lvx-fill lvx-fade';
        img.style.transitionDuration = tween + 's';
        img.style.transitionTimingFunction = /^(linear|ease|ease-in|ease-out|ease-in-out)$/.test(c.tween_effect) ? c.tween_effect : 'linear';
        stage.appendChild(img);
      }
      return photos[i];
    }
    function scale() {
      Object.keys(photos).forEach(function (k) { photos[k].style.objectFit = fill ? 'cover' : 'contain'; });
    }
    var desc = el('div', 'lvx-caption lvx-description');
    desc.style.position = 'absolute';
    desc.style.left = '0'; desc.style.right = '0';
    desc.style.margin = '0';
    desc.style.maxWidth = 'none';
    desc.style.bottom = (stripHeight + 44) + 'px';
    desc.style.zIndex = '3';
    desc.style.background = rgba(c.description_bg_color, c.description_bg_alpha, '#000000');
    if (yes(c.description)) root.appendChild(desc);
    var strip = el('div', 'lvx-strip');
    strip.style.cssText = 'position:absolute;left:50%;bottom:44px;overflow-x:auto;overflow-y:hidden;white-space:nowrap;text-align:center;transform:translateX(-50%)';
    strip.style.width = 'min(100%, ' + whole(c.thumbnail_area_width, 710, 50, 10000) + 'px)';
    strip.style.height = stripHeight + 'px';
    root.appendChild(strip);
    var thumbs = entries.map(function (e, i) {
      var t = el('div', 'lvx-cell');
      t.style.position = 'relative';
      t.style.display = 'inline-flex';
      t.style.height = (th + 2 * tb) + 'px';
      t.style.marginRight = gap + 'px';
      t.style.border = tb + 'px solid ' + tbc;
      t.setAttribute('data-index', String(i));
      var img = el('img');
      img.loading = 'lazy';              // a long strip loads what comes into view
      img = p.image(i, e.thumb || e.src, e.title, true, img);
      img.style.height = th + 'px';
      t.appendChild(img);
      t.addEventListener('click', function () { go(i); restart(); });
      if (yes(c.show_tooltip)) tooltip(root, t, e.title);
      strip.appendChild(t);
      return t;
    });
    function go(i) {
      var n = entries.length;
      if (!n) return;
      i = (i + n) % n;
      var img = photo(i);
      photo((i + 1) % n);                          // the next one, ahead
      scale();
      Object.keys(photos).forEach(function (k) { photos[k].classList.toggle('lvx-on', +k === i); });
      img.style.zIndex = '1';
      thumbs.forEach(function (t, j) { t.style.borderColor = j === i ? hi : tbc; });
      var t = thumbs[i];
      if (t.scrollIntoView) t.scrollIntoView({ block: 'nearest', inline: 'nearest' });
      desc.textContent = '';
      desc.appendChild(safeMarkup(entries[i].description));
      p.setCurrent(i);
    }
    var playing = yes(c.auto_play), period = Math.max(0.5, num(c.auto_play_duration, 5)), timer = null;
    var bar = el('div', 'lvx-bar');
    if (c.previous_button === undefined || yes(c.previous_button)) bar.appendChild(button('\u2039 Vorige', function () { go(p.current - 1); restart(); }));
    var play = button(playing ? 'Pauze' : 'Afspelen', function () { playing = !playing; restart(); });
    if (c.auto_play_button === undefined || yes(c.auto_play_button)) bar.appendChild(play);
    if (c.next_button === undefined || yes(c.next_button)) bar.appendChild(button('Volgende \u203a', function () { go(p.current + 1); restart(); }));
    if (yes(c.scale_options_button)) {
      var sb = button(fill ? 'Passend' : 'Vullend', function () { fill = !fill; sb.textContent = fill ? 'Passend' : 'Vullend'; scale(); });
      bar.appendChild(sb);
    }
    if (yes(c.fullscreen_button)) bar.appendChild(fullScreenButton(root, 'Volledig scherm', 'Volledig scherm uit'));
    root.appendChild(bar);
    function restart() {
      window.clearInterval(timer);
      play.textContent = playing ? 'Pauze' : 'Afspelen';
      root.setAttribute('data-playing', playing ? 'true' : 'false');
      if (playing && entries.length > 1) timer = window.setInterval(function () { go(p.current + 1); }, period * 1000);
    }
    p.keys = function (ev) {
      if (ev.key === 'ArrowLeft') { go(p.current - 1); restart(); return true; }
      if (ev.key === 'ArrowRight') { go(p.current + 1); restart(); return true; }
      if (ev.key === ' ' && ev.target === document.body) { playing = !playing; restart(); return true; }
      return false;
    };
    go(0);
    restart();
  });

  // ---------------------------------------------------------------- what the pages call
  var layouts = {
    'tiltviewer.swf': framedGrid,
    'fotoalbum.swf': tiledSlider,
    'slideshow5.swf': thumbnailGrid,
    'slideshow6.swf': thumbnailRing,
    'slideshow7.swf': photoStrip
  };
  function layoutOf(movie) {
    var base = String(movie || '').replace(/[?#].*$/, '').split(/[\/\\]/).pop().toLowerCase();
    return Object.prototype.hasOwnProperty.call(layouts, base) ? layouts[base] : undefined;
  }
  var fits = {};
  function applyFit(root) {
    var f = fits[root.id];
    if (!f) return;
    root.style.minWidth = f.w + 'px';
    root.style.minHeight = f.h + 'px';
    document.documentElement.style.overflow = 'auto';
    if (document.body) document.body.style.overflow = 'auto';
  }

  // Puts a player in place of the element `targetId`; the root takes `rootId`.
  function embed(movie, targetId, rootId, w, h, vars, params) {
    var layout = layoutOf(movie);
    if (!layout) return false;               // an unknown movie leaves the fallback content
    whenReady(function () {
      var target = document.getElementById(targetId);
      if (!target) return;
      addBaseCss();
      var root = el('div', 'lvx-root');
      root.id = rootId || targetId;
      root.style.width = size(w) || '100%';
      root.style.height = size(h) || '100%';
      root.setAttribute('role', 'region');
      root.setAttribute('aria-label', 'Fotoalbum');
      root.setAttribute('data-movie', String(movie));
      target.parentNode.replaceChild(root, target);
      applyFit(root);
      layout(root, vars || {}, params || {});
    });
    return true;
  }

  window.swfobject = {
    embedSWF: function (swf, id, w, h, version, expressInstall, flashvars, params, attributes) {
      embed(swf, id, attributes && attributes.id ? String(attributes.id) : '', w, h, flashvars, params);
    },
    hasFlashPlayerVersion: function () { return false; }
  };

  window.swffit = {
    fit: function (id, minW, minH) {
      fits[String(id)] = { w: Math.max(0, num(minW, 0)), h: Math.max(0, num(minH, 0)) };
      var root = document.getElementById(String(id));
      if (root && root.classList.contains('lvx-root')) applyFit(root);
    }
  };

  window.SWFObject = function (movie, id, w, h, version, bg) {
    this.movie = movie; this.id = id; this.w = w; this.h = h; this.bg = bg;
    this.vars = {}; this.params = {};
  };
  window.SWFObject.prototype.addVariable = function (k, v) { this.vars[k] = v; };
  window.SWFObject.prototype.addParam = function (k, v) { this.params[k] = v; };
  window.SWFObject.prototype.write = function (targetId) {
    var self = this;
    if (!layoutOf(this.movie)) return false;
    whenReady(function () {
      var target = document.getElementById(targetId);
      if (!target) return;
      addBaseCss();
      var root = el('div', 'lvx-root');
      root.id = self.id || targetId;
      root.style.width = size(self.w) || '100%';
      root.style.height = size(self.h) || '100%';
      root.style.background = colour(self.bg, '#000000');
      root.setAttribute('role', 'region');
      root.setAttribute('aria-label', 'Fotoalbum');
      target.textContent = '';
      target.appendChild(root);
      layoutOf(self.movie)(root, self.vars, self.params);
    });
    return true;
  };

  // The first template: a stage in place of the page's <object id="slideshow">.
  whenReady(slideshowStage);
})();
