// Lumivex page-turner.
//
// AC_FL_RunContent(name, value, name, value, ...) builds a book in the page where it is
// called: the pages that xml/Pages.xml (beside the page) names, in the size and colours of the
// list's first line.  The cover lies on the right, every further pair of pages is an opened
// spread, the back lies on the left.  A click on the right half or the right arrow key turns
// forward, a click on the left half or the left arrow key turns back.
//
// A page opened from the disk may not read its neighbour files, so the list is read with a
// request first and otherwise through its companion script xml/Pages.xml.js, which calls
// lumivexList(name, text).
//
// The book shows its state as attributes of its element (id "lumivex-flipbook"):
//   data-state   "loading", "ready" or "error"
//   data-source  "list" (read with a request) or "script" (read through the companion)
//   data-pages   the number of pages
//   data-spread  the spread shown, from 0 (the cover)
//   data-left, data-right  the page numbers shown ("" for none)
// and sends the event "lumivexready" on the document once the pages are in place.
(function () {
  'use strict';

  var lists = {};
  var waiting = {};

  window.lumivexList = function (name, text) {
    lists[name] = String(text);
    var done = waiting[name];
    if (done) {
      delete waiting[name];
      done(lists[name]);
    }
  };

  function pairsOf(args) {
    var out = {};
    for (var i = 0; i + 1 < args.length; i += 2) {
      out[String(args[i]).toLowerCase()] = String(args[i + 1]);
    }
    return out;
  }

  function colour(value, fallback) {
    var v = String(value || '').replace(/^#/, '');
    return /^([0-9a-fA-F]{3}|[0-9a-fA-F]{6})$/.test(v) ? '#' + v : fallback;
  }

  function size(value, fallback) {
    var v = String(value || '');
    if (/^\d+(\.\d+)?%$/.test(v)) {
      return v;
    }
    var n = parseInt(v, 10);
    return n > 0 ? n + 'px' : fallback;
  }

  function readList(path, name, done, fail) {
    var fellBack = false;
    function fallback() {
      if (fellBack) {
        return;
      }
      fellBack = true;
      if (lists[name] !== undefined) {
        done(lists[name], 'script');
        return;
      }
      waiting[name] = function (text) { done(text, 'script'); };
      var s = document.createElement('script');
      s.src = path + '.js';
      s.onerror = function () {
        delete waiting[name];
        fail();
      };
      (document.head || document.documentElement).appendChild(s);
    }
    try {
      var request = new XMLHttpRequest();
      request.open('GET', path, true);
      request.onload = function () {
        if ((request.status === 200 || request.status === 0) && request.responseText) {
          done(request.responseText, 'list');
        } else {
          fallback();
        }
      };
      request.onerror = fallback;
      request.send();
    } catch (e) {
      fallback();
    }
  }

  function parseList(text) {
    var doc = new DOMParser().parseFromString(text, 'application/xml');
    var content = doc.documentElement;
    if (!content || content.nodeName !== 'content' || doc.getElementsByTagName('parsererror').length) {
      return null;
    }
    var list = {
      width: parseInt(content.getAttribute('width'), 10) || 350,
      height: parseInt(content.getAttribute('height'), 10) || 450,
      bgcolor: colour(content.getAttribute('bgcolor'), '#cccccc'),
      loadercolor: colour(content.getAttribute('loadercolor'), '#ffffff'),
      panelcolor: colour(content.getAttribute('panelcolor'), '#5d5d61'),
      buttoncolor: colour(content.getAttribute('buttoncolor'), '#5d5d61'),
      textcolor: colour(content.getAttribute('textcolor'), '#ffffff'),
      pages: []
    };
    var pages = content.getElementsByTagName('page');
    for (var i = 0; i < pages.length; i++) {
      var src = pages[i].getAttribute('src');
      if (src) {
        list.pages.push(src);
      }
    }
    return list;
  }

  function element(tag, style) {
    var e = document.createElement(tag);
    for (var k in style) {
      e.style[k] = style[k];
    }
    return e;
  }

  function Book(host, options) {
    this.host = host;
    this.spread = 0;
    this.pages = [];
    host.id = 'lumivex-flipbook';
    host.setAttribute('data-state', 'loading');
    host.setAttribute('role', 'region');
    host.setAttribute('aria-label', 'Fotoalbum');
    host.style.position = 'absolute';
    host.style.left = '0';
    host.style.top = '0';
    host.style.overflow = 'hidden';
    host.style.width = size(options.width, '100%');
    host.style.height = size(options.height, '100%');
    host.style.background = colour(options.bgcolor, '#cccccc');
    host.style.fontFamily = 'Arial, sans-serif';
    this.loader = element('div', { position: 'absolute', left: '0', right: '0', top: '45%',
                                   textAlign: 'center', fontSize: '14px' });
    this.loader.textContent = 'Laden...';
    host.appendChild(this.loader);
  }

  Book.prototype.spreads = function () {
    return Math.floor(this.pages.length / 2) + 1;
  };

  Book.prototype.build = function (list, source) {
    var host = this.host;
    var self = this;
    this.list = list;
    host.style.background = list.bgcolor;
    host.removeChild(this.loader);
    var book = element('div', { position: 'absolute', left: '50%', top: '50%',
                                width: 2 * list.width + 'px', height: list.height + 'px',
                                marginLeft: -list.width + 'px', marginTop: -list.height / 2 + 'px' });
    this.book = book;
    for (var i = 0; i < list.pages.length; i++) {
      var img = element('img', { position: 'absolute', top: '0', width: list.width + 'px',
                                 height: list.height + 'px', display: 'none' });
      img.className = 'page';
      img.setAttribute('data-page', String(i + 1));
      img.alt = 'Pagina ' + (i + 1);
      img.src = list.pages[i];
      book.appendChild(img);
      this.pages.push(img);
    }
    host.appendChild(book);

    var panel = element('div', { position: 'absolute', left: '0', right: '0', bottom: '0', height: '28px',
                                 background: list.panelcolor, color: list.textcolor, textAlign: 'center',
                                 lineHeight: '28px', fontSize: '13px' });
    function button(text, label, action) {
      var b = element('button', { background: list.buttoncolor, color: list.textcolor, border: '0',
                                  margin: '0 8px', fontSize: '13px', cursor: 'pointer' });
      b.type = 'button';
      b.textContent = text;
      b.setAttribute('aria-label', label);
      b.addEventListener('click', function (e) {
        e.stopPropagation();
        action();
      });
      return b;
    }
    this.label = element('span', {});
    panel.appendChild(button('\u25c0', 'Vorige pagina', function () { self.turn(-1); }));
    panel.appendChild(this.label);
    panel.appendChild(button('\u25b6', 'Volgende pagina', function () { self.turn(1); }));
    host.appendChild(panel);

    host.addEventListener('click', function (e) {
      var r = book.getBoundingClientRect();
      self.turn(e.clientX < r.left + r.width / 2 ? -1 : 1);
    });
    document.addEventListener('keydown', function (e) {
      var k = e.key;
      if (k === 'ArrowRight' || k === 'PageDown' || k === ' ') {
        self.turn(1);
      } else if (k === 'ArrowLeft' || k === 'PageUp') {
        self.turn(-1);
      } else if (k === 'Home') {
        self.show(0);
      } else if (k === 'End') {
        self.show(self.spreads() - 1);
      } else {
        return;
      }
      e.preventDefault();
    });
    window.addEventListener('resize', function () { self.fit(); });

    host.setAttribute('data-source', source);
    host.setAttribute('data-pages', String(list.pages.length));
    this.fit();
    this.show(0);
    host.setAttribute('data-state', 'ready');
    var ready = document.createEvent('Event');
    ready.initEvent('lumivexready', true, false);
    document.dispatchEvent(ready);
  };

  // Scales the book down when the window is smaller than an opened spread.
  Book.prototype.fit = function () {
    if (!this.book) {
      return;
    }
    var w = this.host.clientWidth, h = this.host.clientHeight - 28;
    var scale = Math.min(1, w / (2 * this.list.width), h / this.list.height);
    this.book.style.transform = scale > 0 && scale < 1 ? 'scale(' + scale + ')' : '';
  };

  // Turns one spread forward or back: the page that turns folds over the spine while the next
  // spread shows underneath.
  Book.prototype.turn = function (step) {
    var target = Math.max(0, Math.min(this.spreads() - 1, this.spread + step));
    if (target === this.spread) {
      return;
    }
    var turning = this.pages[(step > 0 ? this.shownRight : this.shownLeft) - 1];
    this.show(target);
    if (turning && !this.reducedMotion()) {
      this.fold(turning, step > 0);
    }
  };

  Book.prototype.reducedMotion = function () {
    return !!(window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches);
  };

  Book.prototype.fold = function (page, forward) {
    var w = this.list.width;
    var leaf = element('div', { position: 'absolute', top: '0', width: w + 'px', height: this.list.height + 'px',
                                left: forward ? w + 'px' : '0', backgroundImage: 'url("' + page.src + '")',
                                backgroundSize: '100% 100%', transformOrigin: forward ? 'left center' : 'right center',
                                transition: 'transform 0.35s ease-in', transform: 'scaleX(1)',
                                pointerEvents: 'none' });
    this.book.appendChild(leaf);
    var gone = false;
    function remove() {
      if (!gone && leaf.parentNode) {
        gone = true;
        leaf.parentNode.removeChild(leaf);
      }
    }
    leaf.addEventListener('transitionend', remove);
    setTimeout(remove, 600);
    void leaf.offsetWidth;   // lay the leaf out before it starts to fold
    leaf.style.transform = 'scaleX(0)';
  };

  Book.prototype.show = function (spread) {
    var count = this.spreads();
    spread = Math.max(0, Math.min(count - 1, spread));
    this.spread = spread;
    var left = spread === 0 ? 0 : 2 * spread;
    var right = 2 * spread + 1;
    if (right > this.pages.length) {
      right = 0;
    }
    for (var i = 0; i < this.pages.length; i++) {
      var n = i + 1;
      var img = this.pages[i];
      img.style.display = n === left || n === right ? 'block' : 'none';
      img.style.left = n === left ? '0' : this.list.width + 'px';
    }
    this.shownLeft = left;
    this.shownRight = right;
    this.host.setAttribute('data-spread', String(spread));
    this.host.setAttribute('data-left', left ? String(left) : '');
    this.host.setAttribute('data-right', right ? String(right) : '');
    var shown = [left, right].filter(function (n) { return n > 0; }).join('\u2013');
    this.label.textContent = (shown ? 'Pagina ' + shown : '') + ' / ' + this.pages.length;
  };

  Book.prototype.fail = function (text) {
    this.host.setAttribute('data-state', 'error');
    this.loader.textContent = text;
  };

  window.AC_FL_RunContent = function () {
    var options = pairsOf(arguments);
    var host = document.createElement('div');
    var script = document.currentScript;
    function place() {
      if (script && script.parentNode) {
        script.parentNode.insertBefore(host, script.nextSibling);
      } else {
        document.body.appendChild(host);
      }
      var book = new Book(host, options);
      book.loader.style.color = '#ffffff';
      readList('xml/Pages.xml', 'Pages.xml', function (text, source) {
        var list = parseList(text);
        if (!list) {
          book.fail('De paginalijst is beschadigd.');
          return;
        }
        book.loader.style.color = list.loadercolor;
        book.build(list, source);
      }, function () {
        book.fail('De paginalijst xml/Pages.xml is niet gevonden.');
      });
    }
    if (document.body) {
      place();
    } else {
      document.addEventListener('DOMContentLoaded', place);
    }
  };
})();
