// Tells the host of every XMLHttpRequest and fetch() response of the page and hands it
// the body of the ones it asks for. Runs in the page's main world before any script of
// the page; the host wraps it in a function together with the web channel client, so
// QWebChannel is in scope and nothing here leaks into the page's globals.
//
// Protocol: responseSeen(url, type) answers a ticket, 0 when the host wants no body;
// for a ticket the script sends responseBody(ticket, text), or responseDropped(ticket)
// when the response has no body it can read as text. The page's own requests and
// responses are never touched: the wrappers only listen.
'use strict';

var MAX_QUEUED = 256;
var host = null;
var queued = [];

function absoluteUrl(url) {
  try {
    return new URL(String(url), location.href).href;
  } catch (e) {
    return String(url);
  }
}

// reader.read(deliver) calls deliver(text), or deliver(null) when there is no text body;
// reader.discard() frees what the reader holds when the body is not wanted.
function offer(url, type, reader) {
  if (!host) {
    // Responses that arrive before the channel is up wait for it, a bounded number.
    if (queued.length >= MAX_QUEUED) queued.shift().reader.discard();
    queued.push({url: url, type: type, reader: reader});
    return;
  }
  host.responseSeen(url, type, function (ticket) {
    if (!ticket) {
      reader.discard();
      return;
    }
    try {
      reader.read(function (text) {
        if (typeof text === 'string') host.responseBody(ticket, text);
        else host.responseDropped(ticket);
      });
    } catch (e) {
      host.responseDropped(ticket);
    }
  });
}

// --- XMLHttpRequest ---

var xhrPrototype = XMLHttpRequest.prototype;
var originalOpen = xhrPrototype.open;
var originalSend = xhrPrototype.send;
var openedUrls = new WeakMap();

// Takes what the finished request holds now: the page may reopen the object later,
// and a "json" response is an object the page may change after reading it.
function xhrReader(xhr) {
  var kind = xhr.responseType;
  var value = null;
  try {
    if (kind === '' || kind === 'text') value = xhr.responseText;
    else if (kind === 'json') value = xhr.response === null ? null : JSON.stringify(xhr.response);
    else if (kind === 'arraybuffer' || kind === 'blob') value = xhr.response;
  } catch (e) {
    value = null;
  }
  return {
    read: function (deliver) {
      if (value === null || typeof value === 'string') deliver(value);
      else if (value instanceof ArrayBuffer) deliver(new TextDecoder('utf-8').decode(value));
      else if (value instanceof Blob) value.text().then(deliver, function () { deliver(null); });
      else deliver(null);
    },
    discard: function () {
      value = null;
    }
  };
}

function onXhrLoadEnd() {
  // Status 0: the request failed or was aborted, no response arrived.
  if (this.status === 0) return;
  var url = this.responseURL || absoluteUrl(openedUrls.get(this));
  offer(url, 'XHR', xhrReader(this));
}

xhrPrototype.open = function (method, url) {
  openedUrls.set(this, url);
  return originalOpen.apply(this, arguments);
};

xhrPrototype.send = function () {
  // The same function object every time, so a reused request is reported once per load.
  this.addEventListener('loadend', onXhrLoadEnd);
  return originalSend.apply(this, arguments);
};

// --- fetch() ---

function requestedUrl(input) {
  if (input instanceof Request) return input.url;
  return absoluteUrl(input);
}

if (typeof window.fetch === 'function') {
  var originalFetch = window.fetch;
  window.fetch = function (input) {
    var answer = originalFetch.apply(this, arguments);
    var url = requestedUrl(input);
    // This reaction is attached before any of the page's, so the clone is taken before
    // the page can read the body.
    answer.then(function (response) {
      if (response.type === 'opaque' || response.type === 'opaqueredirect') return;
      var copy = null;
      try {
        copy = response.clone();
      } catch (e) {
        copy = null;
      }
      offer(response.url || url, 'Fetch', {
        read: function (deliver) {
          if (!copy) return deliver(null);
          copy.text().then(deliver, function () { deliver(null); });
        },
        discard: function () {
          // Releases the copy's share of the body stream; the page's share goes on.
          if (copy && copy.body) copy.body.cancel().catch(function () {});
          copy = null;
        }
      });
    }, function () {});
    return answer;
  };
}

// --- channel to the host ---

// The web channel's transport reaches the host, so the page must never hold it: it is
// taken into this closure, and the global "qt" the engine delivers the host's messages
// through is replaced by one that only passes them on to this script. Its transport
// property hands the page nothing it can send with, and a transport the engine installs
// later goes through its setter straight into this closure.
var transport = null;
var relay = {
  onmessage: null,
  send: function (data) {
    transport.send(data);
  }
};
var inbound = Object.freeze({
  onmessage: function (message) {
    if (relay.onmessage) relay.onmessage(message);
  }
});

function take(candidate) {
  if (transport || !candidate || typeof candidate.send !== 'function') return;
  transport = candidate;
  new QWebChannel(relay, function (channel) {
    host = channel.objects.capture || null;
    if (!host) return;
    var waiting = queued;
    queued = [];
    waiting.forEach(function (item) { offer(item.url, item.type, item.reader); });
  });
}

var installed = window.qt;
var qtGlobal = {};
Object.defineProperty(qtGlobal, 'webChannelTransport', {
  get: function () { return inbound; },
  set: take
});
Object.defineProperty(window, 'qt', {
  value: Object.freeze(qtGlobal),
  writable: false,
  enumerable: false,
  configurable: false
});
take(installed && installed.webChannelTransport);
