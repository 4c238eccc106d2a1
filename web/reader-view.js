// The reader view: the game's text as a flowing page, built from the
// game's events (the objects of `talvo --json`), never from the screen.
//
// Every line the game wrote is kept. The text is a `role="log"` region to
// which each response is appended as new nodes; a node once there is never
// rewritten, so that a screen reader announces only what is new. Each
// response is a section (a region landmark named by the command that led to
// it) that a reader can jump between. The echo of what the player typed is
// shown, after the prompt, but hidden from screen readers: they announce the
// prompt, not the echo. A `clear` draws a rule and the text goes on below it.
// The status line is a bar above the text, not a live region.

const Palette = ['#000000', '#0000aa', '#00aa00', '#00aaaa', '#aa0000', '#aa00aa', '#aa5500', '#aaaaaa',
  '#555555', '#5555ff', '#55ff55', '#55ffff', '#ff5555', '#ff55ff', '#ffff55', '#ffffff'];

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
    section: null,    // the section being written
    pending: [],      // the spans of the line not yet ended
    echo: null,       // the prompt's line while the typed line is echoed
    echoText: '',
    echoKind: null,
    ruled: true,      // nothing written since the last rule
    status: null,
  };

  function newSection(name) {
    view.section = document.createElement('section');
    view.section.className = 'turn';
    view.section.setAttribute('aria-label', name);
    log.appendChild(view.section);
  }

  function span(text, fg, bg) {
    const element = document.createElement('span');
    element.className = 'f' + fg + ' b' + bg;
    element.textContent = text;
    return element;
  }

  // Ends the line being written: its spans go into the page as one line.
  function endLine() {
    const line = document.createElement('div');
    line.className = 'line';
    for (const part of view.pending) line.appendChild(part);
    if (!view.pending.length) line.appendChild(document.createElement('br'));
    view.pending = [];
    view.section.appendChild(line);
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

  function follow(action) {
    const atEnd = log.scrollHeight - log.scrollTop - log.clientHeight < 40;
    action();
    if (atEnd || view.kind !== null) log.scrollTop = log.scrollHeight;
  }

  const handlers = {
    text(event) { write(event.text, event.fg, event.bg); },
    clear() {
      if (view.pending.length) endLine();
      if (view.ruled) return;
      view.section.appendChild(document.createElement('hr'));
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
      view.echo = endLine();
      view.echo.classList.add('prompt');
      view.echoText = '';
      view.echoKind = event.kind;
    },
    end() {
      view.kind = null;
      if (view.pending.length) endLine();
    },
    // A new game: a new page of text.
    start() {
      log.textContent = '';
      Object.assign(view, { kind: null, pending: [], echo: null, echoText: '', ruled: true, status: null });
      room.textContent = score.textContent = moves.textContent = '';
      newSection('Start');
    },
  };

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
