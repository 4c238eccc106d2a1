// The reader view: the game's text as a flowing page, built from the
// game's events (the objects of `talvo --json`), never from the screen.
//
// Every line the game wrote is kept. The text is a `role="log"` region to
// which each response is appended as new nodes; a node once there is never
// rewritten, so that a screen reader announces only what is new. Each
// response is a section (a region landmark named by the command that led to
// it) that a reader can jump between. What the game writes between two of
// its waits joins the page as one node, when it waits: a screen reader then
// announces it whole and in order. The echo of what the player typed is
// shown, after the prompt, but hidden from screen readers: they announce the
// prompt, not the echo. A `clear` draws a rule and the text goes on below it.
// The status line is a bar above the text, not a live region.
//
// While the screen view is shown, the reader does nothing but keep the
// events: they are taken in when the reader is shown or asked for its text.

const Palette = ['#000000', '#0000aa', '#00aa00', '#00aaaa', '#aa0000', '#aa00aa', '#aa5500', '#aaaaaa',
  '#555555', '#5555ff', '#55ff55', '#55ffff', '#ff5555', '#ff55ff', '#ffff55', '#ffffff'];

// A line at least this long was probably wrapped by the game at its edge.
const WrappedLength = 60;
// An indent this deep centres a line or places a table.
const DeepIndent = 4;

const escapes = { '&': '&amp;', '<': '&lt;', '>': '&gt;' };
const escaped = (text) => text.replace(/[&<>]/g, (ch) => escapes[ch]);

// The name of the section that follows an input of this kind.
function sectionName(kind, echo) {
  const typed = echo.trim();
  if (kind === 'key') return 'After the pause';
  return typed || 'Empty line';
}

function freshState() {
  return {
    section: null,    // the body of the section being written
    next: null,       // the body of the next section, in the page, not named yet
    html: '',         // the lines of the part not in the page yet, as HTML
    ruleNext: false,  // the next line has a rule above it
    pending: '',      // the line not yet ended, as HTML
    colours: '',      // the colours of its first piece, which the line's own element takes
    pendingText: '',  // ... and as text
    echo: null,       // the prompt's line while the typed line is echoed
    echoText: '',
    echoKind: null,
    ruled: true,      // nothing written since the last rule
    wrapped: false,   // the last line ended was a long one
    background: null, // the last text's background
    status: null,
  };
}

export function createReaderView(page, elements) {
  const { text: log, room, score, moves } = elements;
  // The bar's values, a text node each whose text changes.
  const barText = (element) => {
    element.textContent = '';
    return element.appendChild(document.createTextNode(''));
  };
  const [roomText, scoreText, movesText] = [room, score, moves].map(barText);
  const hiddenSpan = document.createElement('span');
  hiddenSpan.setAttribute('aria-hidden', 'true');
  const emptySection = document.createElement('section');
  emptySection.className = 'turn';
  emptySection.appendChild(document.createElement('div')).className = 'body';
  let view = freshState();
  let kind = null;      // the input the game waits for, or null
  const backlog = [];   // the events not taken in yet

  // The section of the next response joins the page empty when the game
  // starts to wait, and is named when the command is typed; its text goes
  // into an unnamed body inside it. So a screen reader that names the source
  // of new text before reading it finds no name there (the command's name
  // would be its echo).
  function nextSection() {
    const section = emptySection.cloneNode(true);
    log.appendChild(section);
    view.next = section.firstChild;
  }

  function newSection(name) {
    if (!view.next) nextSection();
    view.next.parentElement.setAttribute('aria-label', name);
    view.section = view.next;
    view.next = null;
  }

  // Ends the line being written. Its lines are inline, each ended by a
  // <br>, so that a screen reader finds a whole part as one text and reads
  // it in order. A long line is marked as one the game wrapped, and a line
  // that goes on from it as its continuation: where the window is narrower
  // than the game's 80 columns they flow together as a paragraph
  // (talvo.css). An empty line of no mark is its <br> alone.
  function endLine(ended = true, extra = '') {
    if (ended && !extra && !view.pending && !view.ruleNext && !view.wrapped) {
      view.html += '<br>';
      view.ruled = false;
      return;
    }
    let classes = 'line' + extra;
    if (view.colours) classes += ' ' + view.colours;
    view.colours = '';
    if (view.ruleNext) classes += ' after-rule';
    view.ruleNext = false;
    const text = view.pendingText;
    if (view.wrapped && text && !text.startsWith(' ')) classes += ' goes-on';
    view.wrapped = text.length >= WrappedLength;
    if (view.wrapped) classes += ' wrapped';
    view.html += '<span class="' + classes + '">' + view.pending + (ended ? '<br>' : '') + '</span>';
    view.pending = '';
    view.pendingText = '';
    view.ruled = false;
  }

  // The game waits: what it wrote since it last waited joins the page, in
  // one node: one text to a screen reader, read in order. A clear is drawn
  // as a rule above the line that follows it, by its style alone (an
  // element in the text would split it, and be read out). Gives the part.
  function attach() {
    if (!view.html) return null;
    const part = document.createElement('div');
    part.className = 'part';
    part.innerHTML = view.html;
    view.html = '';
    view.section.appendChild(part);
    return part;
  }

  // The echo, hidden from screen readers, with the line end that follows
  // it, if any.
  function echoed(text, fg, bg, ends) {
    const part = hiddenSpan.cloneNode(false);
    if (text) {
      part.className = 'echo f' + fg + ' b' + bg;
      part.textContent = text;
    }
    if (ends) part.appendChild(document.createElement('br'));
    view.echo.appendChild(part);
    view.echoText += text;
  }

  function write(text, fg, bg) {
    const lines = text.split('\n');
    lines.forEach((piece, index) => {
      const ends = index < lines.length - 1;
      if (view.echo) {
        if (piece || ends) echoed(piece, fg, bg, ends);
        if (ends) {
          const name = sectionName(view.echoKind, view.echoText);
          view.echo = null;
          newSection(name);
        }
        return;
      }
      if (piece) {
        // A line's deep indent (a centred title, a table) is its own span,
        // which a narrow window leaves out (talvo.css). The line's first
        // piece takes its colours from the line's element, the others are
        // spans of their own.
        const indent = view.pendingText ? 0 : piece.match(/^ */)[0].length;
        const colours = 'f' + fg + ' b' + bg;
        if (indent >= DeepIndent) view.pending += '<span class="indent ' + colours + '">' + piece.slice(0, indent) + '</span>';
        const rest = indent >= DeepIndent ? piece.slice(indent) : piece;
        if (rest && !view.pending) {
          view.colours = colours;
          view.pending = escaped(rest);
        } else if (rest) {
          view.pending += '<span class="' + colours + '">' + escaped(rest) + '</span>';
        }
        view.pendingText += piece;
      }
      if (ends) endLine();
    });
    if (bg !== view.background) {
      view.background = bg;
      log.style.setProperty('--game-bg', Palette[bg & 15]);
    }
  }

  const handlers = {
    text(event) { write(event.text, event.fg, event.bg); },
    clear() {
      if (view.pending) endLine();
      if (view.ruled) return;
      view.ruleNext = true;
      view.ruled = true;
    },
    // The bar's values, each written only when it changes.
    status(event) {
      const last = view.status;
      view.status = event;
      if (!last) room.parentElement.hidden = false;
      if (!last || last.room !== event.room) roomText.data = event.room;
      if (!last || last.score !== event.score) scoreText.data = String(event.score);
      if (!last || last.moves !== event.moves) movesText.data = String(event.moves);
    },
    input(event) {
      if (view.echo) return;  // the same input again: the line goes on
      endLine(false, ' prompt');
      view.echo = attach().lastElementChild;
      view.echoText = '';
      view.echoKind = event.kind;
      nextSection();
    },
    wait() { attach(); },
    end() {
      if (view.pending) endLine();
      attach();
    },
    // A new game: a new page of text.
    start() {
      log.textContent = '';
      view = freshState();
      roomText.data = scoreText.data = movesText.data = '';
      room.parentElement.hidden = true;
      newSection('Start');
    },
  };

  // New text brings the end into view (text comes only after the player
  // typed, so nothing is scrolled away from under a reader); the scroll is
  // done once a frame, so that nothing is measured per event.
  let scrollPending = false;
  function follow() {
    if (scrollPending) return;
    scrollPending = true;
    requestAnimationFrame(() => {
      scrollPending = false;
      log.scrollTop = log.scrollHeight;
    });
  }

  function take(event) {
    const handler = handlers[event.type];
    if (handler) handler(event);
  }

  function takeBacklog() {
    for (const event of backlog) take(event);
    backlog.length = 0;
  }

  // Narrower than 80 columns of the text, the lines flow.
  const measure = document.createElement('span');
  measure.setAttribute('aria-hidden', 'true');
  measure.className = 'measure';
  measure.textContent = '0'.repeat(80);
  log.parentElement.appendChild(measure);
  new ResizeObserver(() => {
    log.classList.toggle('flowing', log.clientWidth > 0 && log.clientWidth < measure.offsetWidth + 24);
  }).observe(log);

  newSection('Start');
  page.events.subscribe((event) => {
    if (!(event.type in handlers)) return;
    if (event.type === 'input') kind = event.kind;
    if (event.type === 'end' || event.type === 'start') kind = null;
    if (event.type === 'start') backlog.length = 0;
    if (page.view === 'reader' || event.type === 'start') {
      takeBacklog();
      take(event);
      follow();
    } else {
      backlog.push(event);
    }
  });

  return {
    get kind() { return kind; },
    // The reader is shown: the events that waited are taken in.
    show() {
      takeBacklog();
      follow();
    },
    // The text of the last response, as a screen reader reads it (the
    // echo left out); the last section with any.
    lastResponse() {
      takeBacklog();
      const sections = log.querySelectorAll('section.turn');
      for (let i = sections.length - 1; i >= 0; --i) {
        const text = readable(sections[i]).trim();
        if (text) return text;
      }
      return '';
    },
    statusText() {
      takeBacklog();
      const s = view.status;
      return s ? `${s.room}. Score ${s.score}. Moves ${s.moves}.` : 'No status yet.';
    },
    // All the text, echoes included, as lines.
    text() {
      takeBacklog();
      const lines = [];
      for (const line of log.querySelectorAll(Lines)) lines.push(line.textContent);
      if (view.pendingText) lines.push(view.pendingText);
      return lines.join('\n') + '\n';
    },
  };
}

// The lines of the text: the line elements and the empty lines' <br>s.
const Lines = '.line, .part > br';

// An element's text without what is hidden from screen readers, a line a line.
function readable(element) {
  let text = '';
  for (const line of element.querySelectorAll(Lines)) {
    for (const part of line.childNodes) {
      if (part.nodeType === Node.ELEMENT_NODE && part.getAttribute('aria-hidden') === 'true') continue;
      text += part.textContent;
    }
    text += '\n';
  }
  return text;
}
