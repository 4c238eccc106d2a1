// Draws the game's 80x25 cells as text in the DOM: one line element per
// row, runs of one colour as spans, so that screen readers and tests read it
// as text. Rows are rewritten only when they change.
export const Columns = 80;
export const Rows = 25;

const escapes = { '&': '&amp;', '<': '&lt;', '>': '&gt;' };

// The screen view of the page's events: draws each `screen` event while
// the view is shown, and the last one when it is shown again.
export function createScreenView(page, element) {
  const screen = new Screen(element);
  let last = null;
  const draw = () => { if (last) screen.present(last.cells, last.column, last.row, last.cursor); last = null; };
  page.events.subscribe((event) => {
    if (event.type !== 'screen') return;
    last = { ...event, cells: event.cells.slice() };
    if (page.view === 'screen') draw();
  });
  screen.show = draw;
  return screen;
}

export class Screen {
  constructor(element) {
    this.element = element;
    this.rows = [];
    this.html = [];
    this.text = [];
    element.textContent = '';
    for (let row = 0; row < Rows; ++row) {
      const line = document.createElement('div');
      line.className = 'row';
      element.appendChild(line);
      this.rows.push(line);
      this.html.push('');
      this.text.push('');
    }
  }

  // cells: a Uint16Array of character, foreground | background << 8, for
  // each cell; column and row of the cursor (1-based); cursor 0 hidden,
  // 1 underline, 2 block.
  present(cells, column, row, cursor) {
    for (let r = 0; r < Rows; ++r) {
      let html = '';
      let text = '';
      let run = '';
      let runClass = null;
      for (let c = 0; c < Columns; ++c) {
        const at = (r * Columns + c) * 2;
        const ch = String.fromCharCode(cells[at]);
        const attr = cells[at + 1];
        let cls = 'f' + (attr & 0xff) + ' b' + (attr >> 8);
        if (cursor && r + 1 === row && c + 1 === column) cls += ' cur' + cursor;
        if (cls !== runClass) {
          if (runClass !== null) html += '<span class="' + runClass + '">' + run + '</span>';
          run = '';
          runClass = cls;
        }
        run += escapes[ch] || ch;
        text += ch;
      }
      html += '<span class="' + runClass + '">' + run + '</span>';
      this.text[r] = text.replace(/\s+$/, '');
      if (html !== this.html[r]) {
        this.html[r] = html;
        this.rows[r].innerHTML = html;
      }
    }
  }

  // The screen as text: each row with its trailing blanks removed.
  screenText() {
    return this.text.join('\n') + '\n';
  }
}
