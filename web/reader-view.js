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

const Palette = ['#000000', '#0000aa', '#00aa00', '#00aaaa', '#aa0000', '#aa00aa', '#aa5500', '#aaaaaa',
  '#555555', '#5555ff', '#55ff55', '#55ffff', '#ff5555', '#ff55ff', '#ffff55', '#ffffff'];

// A line at least this long was probably wrapped by the game at its edge.
const WrappedLength = 60;

// The name of the section that follows an input of this kind.
function sectionName(kind, echo) {
  const typed = echo.trim();
  if (kind === 'key') return 'After the pause';
  return typed || 'Empty line';
}

export function createReaderView(page, elements) {
  const { text: log, room, score, moves } = elements;
  const view = {
    kind: null,       // the input the game waits for, or null
    section: null,    // the body of the section being written
    next: null,       // the body of the next section, in the page, not named yet
    block: null,      // the part where lines go until the game waits, or null
    parts: [],        // the parts ended by a clear, not in the page yet
    ruleNext: false,  // the next part has a rule above it
    pending: [],      // the spans of the line not yet ended
    echo: null,       // the prompt's line while the typed line is echoed
    echoText: '',
    echoKind: null,
    ruled: true,      // nothing written since the last rule
    wrapped: false,   // the last line ended was a long one
    status: null,
  };

  // The section of the next response joins the page empty when the game
  // starts to wait, and is named when the command is typed; its text goes
  // into an unnamed body inside it. So a screen reader that names the source
  // of new text before reading it finds no name there (the command's name
  // would be its echo).
  function nextSection() {
    const section = document.createElement('section');
    section.className = 'turn';
    const body = document.createElement('div');
    body.className = 'body';
    section.appendChild(body);
    log.appendChild(section);
    view.next = body;
  }

  function newSection(name) {
    if (!view.next) nextSection();
    view.next.parentElement.setAttribute('aria-label', name);
    view.section = view.next;
    view.next = null;
  }

  // Where the next line goes: a part of the section that is not in the page
  // yet. Its lines are inline, each ended by a <br>, so that a screen reader
  // finds the whole part as one text and reads it in order. A part that
  // follows a clear is drawn with a rule above it (a border: an element in
  // the text would be read out, and would split it).
  function block() {
    if (!view.block) {
      view.block = document.createElement('div');
      view.block.className = view.ruleNext ? 'part ruled' : 'part';
      view.ruleNext = false;
    }
    return view.block;
  }

  // The game waits: what it wrote since it last waited joins the page, in
  // one node.
  function attach() {
    if (view.block) view.parts.push(view.block);
    view.block = null;
    if (view.parts.length === 1) view.section.appendChild(view.parts[0]);
    if (view.parts.length > 1) {
      const parts = document.createElement('div');
      for (const part of view.parts) parts.appendChild(part);
      view.section.appendChild(parts);
    }
    view.parts = [];
  }

  function span(text, fg, bg) {
    const element = document.createElement('span');
    element.className = 'f' + fg + ' b' + bg;
    element.textContent = text;
    return element;
  }

  // Ends the line being written: its spans go into the page as one line.
  // A long line is marked as one the game wrapped, and a line that goes on
  // from it as its continuation: where the window is narrower than the
  // game's 80 columns they flow together as a paragraph (talvo.css).
  function endLine(ended = true) {
    const line = document.createElement('span');
    line.className = 'line';
    const text = view.pending.map((part) => part.textContent).join('');
    if (view.wrapped && text && !text.startsWith(' ')) line.classList.add('goes-on');
    view.wrapped = text.length >= WrappedLength;
    if (view.wrapped) line.classList.add('wrapped');
    for (const part of view.pending) line.appendChild(part);
    if (ended) line.appendChild(document.createElement('br'));
    view.pending = [];
    block().appendChild(line);
    view.ruled = false;
    return line;
  }

  function echoed(text, fg, bg) {
    const part = span(text, fg, bg);
    part.classList.add('echo');
    part.setAttribute('aria-hidden', 'true');
    view.echo.appendChild(part);
    view.echoText += text;
  }

  function write(text, fg, bg) {
    const lines = text.split('\n');
    lines.forEach((piece, index) => {
      const ends = index < lines.length - 1;
      if (view.echo) {
        if (piece) echoed(piece, fg, bg);
        if (ends) {
          const end = document.createElement('span');
          end.setAttribute('aria-hidden', 'true');
          end.appendChild(document.createElement('br'));
          view.echo.appendChild(end);
          const name = sectionName(view.echoKind, view.echoText);
          view.echo = null;
          newSection(name);
        }
        return;
      }
      if (piece) view.pending.push(span(piece, fg, bg));
      if (ends) endLine();
    });
    log.style.setProperty('--game-bg', Palette[bg & 15]);
  }

  // New text brings the end into view (text comes only after the player
  // typed, so nothing is scrolled away from under a reader); the scroll is
  // done once a frame, so that nothing is measured per event.
  let scrollPending = false;
  function follow(action) {
    action();
    if (scrollPending) return;
    scrollPending = true;
    requestAnimationFrame(() => {
      scrollPending = false;
      log.scrollTop = log.scrollHeight;
    });
  }

  const handlers = {
    text(event) { write(event.text, event.fg, event.bg); },
    clear() {
      if (view.pending.length) endLine();
      if (view.ruled) return;
      if (view.block) view.parts.push(view.block);
      view.block = null;
      view.ruleNext = true;
      view.ruled = true;
    },
    status(event) {
      view.status = event;
      room.textContent = event.room;
      score.textContent = String(event.score);
      moves.textContent = String(event.moves);
    },
    input(event) {
      view.kind = event.kind;
      if (view.echo) return;  // the same input again: the line goes on
      view.echo = endLine(false);
      view.echo.classList.add('prompt');
      view.echoText = '';
      view.echoKind = event.kind;
      attach();
      nextSection();
    },
    wait() { attach(); },
    end() {
      view.kind = null;
      if (view.pending.length) endLine();
      attach();
    },
    // A new game: a new page of text.
    start() {
      log.textContent = '';
      Object.assign(view, {
        kind: null, next: null, block: null, parts: [], ruleNext: false, pending: [], echo: null, echoText: '',
        ruled: true, wrapped: false, status: null,
      });
      room.textContent = score.textContent = moves.textContent = '';
      newSection('Start');
    },
  };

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
    const handler = handlers[event.type];
    if (handler) follow(() => handler(event));
  });

  return {
    get kind() { return view.kind; },
    // The text of the last response, as a screen reader reads it (the
    // echo left out); the last section with any.
    lastResponse() {
      const sections = log.querySelectorAll('section.turn');
      for (let i = sections.length - 1; i >= 0; --i) {
        const text = readable(sections[i]).trim();
        if (text) return text;
      }
      return '';
    },
    statusText() {
      const s = view.status;
      return s ? `${s.room}. Score ${s.score}. Moves ${s.moves}.` : 'No status yet.';
    },
    // All the text, echoes included, as lines.
    text() {
      const lines = [];
      for (const line of log.querySelectorAll('.line')) lines.push(line.textContent);
      const tail = view.pending.map((part) => part.textContent).join('');
      if (tail) lines.push(tail);
      return lines.join('\n') + '\n';
    },
  };
}

// An element's text without what is hidden from screen readers, a line a line.
function readable(element) {
  let text = '';
  for (const line of element.querySelectorAll('.line')) {
    for (const part of line.childNodes) {
      if (part.nodeType === Node.ELEMENT_NODE && part.getAttribute('aria-hidden') === 'true') continue;
      text += part.textContent;
    }
    text += '\n';
  }
  return text;
}
